#include "engine/graphics/RealRect.h"

#include <algorithm>

namespace Lumo {

RealRect RealRect::Overlap(const RealRect& other) const {
  const double left = std::max(x, other.x);
  const double width = std::min(x + this->width, other.x + other.width) - left;
  if (width < 0.0) return {};
  const double top = std::max(y, other.y);
  const double height = std::min(y + this->height, other.y + other.height) - top;
  if (height < 0.0) return {};
  return {left, top, width, height};
}

}  // namespace Lumo
