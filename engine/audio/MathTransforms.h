#pragma once

#include <array>

#include "engine/audio/mixer/Sound3D.h"

namespace Math {

// A 4 x 4 matrix for row vectors, m[row][column]: a point (x, y, z) maps to (x, y, z, 1) x M,
// so the translation stands in the fourth row.
using Matrix4 = std::array<std::array<float, 4>, 4>;

// Raised by TransformDirection for a matrix whose homogeneous w is too close to 0.
class InvalidSecondArgument_e {};

// The point moved by the matrix and divided by its w; (FLT_MAX, FLT_MAX, FLT_MAX) when w is
// exactly 0.
Lumo::SoundVector TransformPoint(const Lumo::SoundVector& point, const Matrix4& matrix);
// The direction turned by the matrix's upper 3 x 3 rows and divided by the same w as a point
// at those coordinates would be (so m[3][3] counts); InvalidSecondArgument_e when |w| is
// below sqrt(FLT_EPSILON).
Lumo::SoundVector TransformDirection(const Matrix4& matrix, const Lumo::SoundVector& direction);

}  // namespace Math
