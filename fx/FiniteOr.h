#pragma once

#include <cmath>

namespace Lumo {

// The value, or the fallback where it is no finite number: a file's "nan", "inf" or number
// beyond the float range counts as the key's default, and an interpolated value that left the
// float range (ends far apart) holds the frame's own.
inline float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace Lumo
