/*
 * Fits a frame into a drawable area without changing its aspect, centres it and picks the scaling
 * filter.
 */
#include "platform/FramePlacement.h"

#include <cstdint>

namespace Platform {

bool operator==(const FramePlacement& a, const FramePlacement& b) {
  return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
         a.rect.height == b.rect.height && a.filter == b.filter;
}

FramePlacement PlaceFrame(int frameWidth, int frameHeight, int drawableWidth, int drawableHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) {
    return {{0, 0, frameWidth, frameHeight}, ScaleFilter::kNearest};
  }
  // Compared as cross products, so that no rounding decides which side limits the scale.
  const int64_t byWidth = int64_t{drawableWidth} * frameHeight;
  const int64_t byHeight = int64_t{drawableHeight} * frameWidth;
  // The smaller product marks the limiting side. For 640x480 in 1920x1080, 921600 exceeds 691200,
  // so the height limits: the width is 691200 / 480 = 1440 and the left margin 240. As 1440 is no
  // multiple of 640, the filter is linear.
  const int shownWidth = byWidth <= byHeight ? drawableWidth : static_cast<int>(byHeight / frameHeight);
  const int shownHeight = byWidth <= byHeight ? static_cast<int>(byWidth / frameWidth) : drawableHeight;
  const bool wholeScale = shownWidth % frameWidth == 0 && shownHeight % frameHeight == 0 &&
                          shownWidth / frameWidth == shownHeight / frameHeight;
  return {{(drawableWidth - shownWidth) / 2, (drawableHeight - shownHeight) / 2, shownWidth, shownHeight},
          wholeScale ? ScaleFilter::kNearest : ScaleFilter::kLinear};
}

}  // namespace Platform
