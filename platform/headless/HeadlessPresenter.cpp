#include "platform/headless/HeadlessPresenter.h"

namespace Platform {

bool HeadlessPresenter::Open(Window&, int frameWidth, int frameHeight, FrameFormat format, bool) {
  width_ = frameWidth;
  height_ = frameHeight;
  format_ = format;
  shown_.assign(static_cast<size_t>(frameWidth) * frameHeight, 0);
  return frameWidth > 0 && frameHeight > 0;
}

void HeadlessPresenter::Close() { shown_.clear(); }

bool HeadlessPresenter::Present(const uint8_t* pixels, int pitch, const WindowRect& changed) {
  lastChanged_ = ClampToFrame(changed, width_, height_);
  const int bytesPerPixel = format_ == FrameFormat::kXrgb8888 ? 4 : 2;
  for (int y = lastChanged_.y; y < lastChanged_.y + lastChanged_.height; ++y) {
    for (int x = lastChanged_.x; x < lastChanged_.x + lastChanged_.width; ++x) {
      shown_[static_cast<size_t>(y) * width_ + x] =
          FramePixelToRgb(pixels + static_cast<ptrdiff_t>(y) * pitch + x * bytesPerPixel, format_);
    }
  }
  ++presents_;
  return true;
}

}  // namespace Platform
