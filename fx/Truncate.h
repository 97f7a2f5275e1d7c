#pragma once

#include <cmath>
#include <limits>

namespace Lumo {

// A float truncated toward zero into an int, as a plain conversion does for every value an
// int holds; beyond that range the nearest int, and 0 for a NaN, where the plain conversion
// would be undefined. Positions and alphas read from data files pass through here.
inline int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace Lumo
