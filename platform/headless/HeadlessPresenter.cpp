/*
 * Keeps the picture in memory instead of on a display. Open sets the frame's size and format, by
 * which Present clips each part, converts its pixels and writes them over the same place in the
 * kept picture; pixels outside the parts stay from earlier presents.
 */
#include "platform/headless/HeadlessPresenter.h"

#include <algorithm>

namespace Platform {

bool HeadlessPresenter::Open(Window&, int frameWidth, int frameHeight, FrameFormat format, bool) {
  width_ = frameWidth;
  height_ = frameHeight;
  format_ = format;
  shown_.assign(static_cast<size_t>(frameWidth) * frameHeight, 0);
  return frameWidth > 0 && frameHeight > 0;
}

void HeadlessPresenter::Close() { shown_.clear(); }

bool HeadlessPresenter::Present(const uint8_t* pixels, int pitch, const FrameChanges& changed) {
  lastParts_.clear();
  int left = width_, top = height_, right = 0, bottom = 0;
  const int bytesPerPixel = format_ == FrameFormat::kXrgb8888 ? 4 : 2;
  std::vector<WindowRect> parts = changed.exact;
  parts.insert(parts.end(), changed.toCompare.begin(), changed.toCompare.end());
  for (const WindowRect& part : parts) {
    const WindowRect inside = ClampToFrame(part, width_, height_);
    if (inside.width <= 0 || inside.height <= 0) continue;
    lastParts_.push_back(inside);
    left = std::min(left, inside.x);
    top = std::min(top, inside.y);
    right = std::max(right, inside.x + inside.width);
    bottom = std::max(bottom, inside.y + inside.height);
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
      for (int x = inside.x; x < inside.x + inside.width; ++x) {
        // The source advances by pitch bytes a row, the kept picture by width_ pixels.
        shown_[static_cast<size_t>(y) * width_ + x] =
            FramePixelToRgb(pixels + static_cast<ptrdiff_t>(y) * pitch + x * bytesPerPixel, format_);
      }
    }
  }
  // Right and bottom are exclusive: {2, 3, 4, 5} and {10, 1, 2, 2} give {2, 1, 10, 7}. Without
  // parts the starting edges would give a negative size.
  lastChanged_ = lastParts_.empty() ? WindowRect{} : WindowRect{left, top, right - left, bottom - top};
  ++presents_;
  return true;
}

}  // namespace Platform
