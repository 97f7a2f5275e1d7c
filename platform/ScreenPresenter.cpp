/*
 * Pixel and rectangle arithmetic for frames: one function unpacks a stored pixel into a colour,
 * the other cuts a rectangle down to the frame's bounds.
 */
#include "platform/ScreenPresenter.h"

#include <algorithm>
#include <cstring>

namespace Platform {

uint32_t FramePixelToRgb(const uint8_t* pixel, FrameFormat format) {
  if (format == FrameFormat::kXrgb8888) {
    uint32_t value = 0;
    std::memcpy(&value, pixel, 4);
    return value & 0xFFFFFF;
  }
  uint16_t value = 0;
  std::memcpy(&value, pixel, 2);
  // The top bits of each channel are kept; the low bits read back as 0.
  if (format == FrameFormat::kRgb565) {
    // White, 0xFFFF, comes back as 0xF8FCF8: green has six bits, red and blue five.
    return ((value >> 11) & 0x1F) << 19 | ((value >> 5) & 0x3F) << 10 | (value & 0x1F) << 3;
  }
  return ((value >> 10) & 0x1F) << 19 | ((value >> 5) & 0x1F) << 11 | (value & 0x1F) << 3;
}

WindowRect ClampToFrame(const WindowRect& rect, int width, int height) {
  const int left = std::max(rect.x, 0);
  const int top = std::max(rect.y, 0);
  // In a 320x200 frame {-5, 10, 20, 20} gets left 0 and right 15, giving {0, 10, 15, 20}.
  const int right = std::min(rect.x + rect.width, width);
  const int bottom = std::min(rect.y + rect.height, height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace Platform
