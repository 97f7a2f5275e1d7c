#pragma once

#include <cmath>

namespace Lumo {

// A two-float vector.
struct Vec2 {
  // The vector scaled to length 1; a zero vector stays as it is.
  Vec2 Normalized() const {
    const float length = std::sqrt(x * x + y * y);
    if (length == 0.0f) return *this;
    const float inverse = 1.0f / length;
    return {x * inverse, y * inverse};
  }

  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace Lumo
