/*
 * Intersects two rectangles held as origin and size; two that merely touch along an edge give a
 * zero-width or zero-height strip there, not the all-zero result.
 */
#include "engine/graphics/RealRect.h"

#include <algorithm>

namespace Lumo {

RealRect RealRect::Overlap(const RealRect& other) const {
  const double left = std::max(x, other.x);
  const double overlapWidth = std::min(x + width, other.x + other.width) - left;
  if (overlapWidth < 0.0) return {};
  const double top = std::max(y, other.y);
  const double overlapHeight = std::min(y + height, other.y + other.height) - top;
  if (overlapHeight < 0.0) return {};
  return {left, top, overlapWidth, overlapHeight};
}

}  // namespace Lumo
