#pragma once

#include <cmath>

namespace Lumo {

// A float truncated toward zero into an int, as a plain conversion does; beyond ±2^30 the
// nearer of those (far off any surface, and an edge or an origin added to it still fits an
// int), and 0 for a NaN. Positions and alphas read from data files pass through here.
inline int TruncateToInt(float value) {
  constexpr float kLimit = 1073741824.0f;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return static_cast<int>(kLimit);
  if (value <= -kLimit) return -static_cast<int>(kLimit);
  return static_cast<int>(value);
}

inline int TruncateToInt(double value) {
  constexpr double kLimit = 1073741824.0;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return static_cast<int>(kLimit);
  if (value <= -kLimit) return -static_cast<int>(kLimit);
  return static_cast<int>(value);
}

}  // namespace Lumo
