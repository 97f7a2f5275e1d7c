#pragma once

#include <cmath>
#include <limits>

namespace Lumo {

// Truncates toward zero into an int. Values beyond the int range (which only broken font
// data produces) stop at its ends instead of being undefined; NaN gives 0.
inline int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// A wide intermediate brought back into the int range the same way.
inline int ClampToInt(long long value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// A glyph's position: beyond ±2^30, far off any surface, the nearer of those, so that the
// drawing origin or the glyph's size added to it still fits an int (and a float converted
// back from it).
inline int ClampToPlacement(long long value) {
  constexpr long long kLimit = 1LL << 30;
  return static_cast<int>(value > kLimit ? kLimit : value < -kLimit ? -kLimit : value);
}

}  // namespace Lumo
