/*
 * Presents frames into memory instead of onto a screen. Open sets the size and format and clears
 * the picture to 0; each Present then converts only the changed rectangle into shown_, so earlier
 * pixels stay elsewhere.
 */
#include <algorithm>
#include <cstring>

#include "platform/ScreenPresenter.h"

namespace Platform {

uint32_t FramePixelToRgb(const uint8_t* pixel, FrameFormat format) {
  if (format == FrameFormat::kXrgb8888) {
    uint32_t value = 0;
    // Copying the bytes avoids any alignment demand on the pixel pointer; the mask then drops the
    // unused top byte.
    std::memcpy(&value, pixel, 4);
    return value & 0xFFFFFF;
  }
  uint16_t value = 0;
  std::memcpy(&value, pixel, 2);
  // The top bits of each channel are kept; the low bits read back as 0.
  if (format == FrameFormat::kRgb565) {
    // Each channel moves to the top of its own byte: 0xFFFF becomes 0xF8FCF8.
    return ((value >> 11) & 0x1F) << 19 | ((value >> 5) & 0x3F) << 10 | (value & 0x1F) << 3;
  }
  return ((value >> 10) & 0x1F) << 19 | ((value >> 5) & 0x1F) << 11 | (value & 0x1F) << 3;
}

WindowRect ClampToFrame(const WindowRect& rect, int width, int height) {
  const int left = std::max(rect.x, 0);
  const int top = std::max(rect.y, 0);
  const int right = std::min(rect.x + rect.width, width);
  const int bottom = std::min(rect.y + rect.height, height);
  // An empty rectangle at 0,0 makes the loops in Present run zero times.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

bool HeadlessPresenter::Open(Window&, int frameWidth, int frameHeight, FrameFormat format, bool) {
  width_ = frameWidth;
  height_ = frameHeight;
  format_ = format;
  shown_.assign(static_cast<size_t>(frameWidth) * frameHeight, 0);
  return frameWidth > 0 && frameHeight > 0;
}

void HeadlessPresenter::Close() { shown_.clear(); }

bool HeadlessPresenter::Present(const uint8_t* pixels, int pitch, const WindowRect& changed) {
  // Clamping keeps the loops inside both shown_ and the frame.
  lastChanged_ = ClampToFrame(changed, width_, height_);
  const int bytesPerPixel = format_ == FrameFormat::kXrgb8888 ? 4 : 2;
  for (int y = lastChanged_.y; y < lastChanged_.y + lastChanged_.height; ++y) {
    for (int x = lastChanged_.x; x < lastChanged_.x + lastChanged_.width; ++x) {
      // The source steps by pitch, in bytes, while shown_ is packed at width_ pixels a row.
      shown_[static_cast<size_t>(y) * width_ + x] =
          FramePixelToRgb(pixels + static_cast<ptrdiff_t>(y) * pitch + x * bytesPerPixel, format_);
    }
  }
  ++presents_;
  return true;
}

}  // namespace Platform
