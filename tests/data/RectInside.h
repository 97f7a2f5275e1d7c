#pragma once

#include "engine/graphics/IntRect.h"

namespace DataTesting {

// The game's window, where every control and picture of a screen must lie.
inline constexpr Lumo::IntRect kGameWindow(0, 0, 1024, 768);

// Whether the inner rectangle lies whole within the outer one (their edges may meet).
constexpr bool LiesInside(const Lumo::IntRect& inner, const Lumo::IntRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace DataTesting
