/*
 * Maps sound positions and directions through a row-vector matrix, dividing each result by the w
 * taken from the fourth column.
 */
#include "engine/audio/MathTransforms.h"

#include <cfloat>
#include <cmath>

namespace Math {

namespace {

float HomogeneousW(const Lumo::SoundVector& v, const Matrix4& m) {
  return v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + m[3][3];
}

float Rotated(const Lumo::SoundVector& v, const Matrix4& m, int column) {
  return v.x * m[0][column] + v.y * m[1][column] + v.z * m[2][column];
}

}  // namespace

Lumo::SoundVector TransformPoint(const Lumo::SoundVector& point, const Matrix4& matrix) {
  const float w = HomogeneousW(point, matrix);
  // Only an exact 0 is caught; a tiny w still divides and gives huge coordinates.
  if (w == 0.0f) return {FLT_MAX, FLT_MAX, FLT_MAX};
  const float scale = 1.0f / w;
  return {(Rotated(point, matrix, 0) + matrix[3][0]) * scale, (Rotated(point, matrix, 1) + matrix[3][1]) * scale,
          (Rotated(point, matrix, 2) + matrix[3][2]) * scale};
}

Lumo::SoundVector TransformDirection(const Matrix4& matrix, const Lumo::SoundVector& direction) {
  // The fourth column scales directions too: zeros above an m[3][3] of 2 give w = 2, so the turned
  // direction is halved.
  const float w = HomogeneousW(direction, matrix);
  // Tested before dividing, so no result is formed from a w within about 0.000345 of 0.
  if (std::fabs(w) < std::sqrt(FLT_EPSILON)) throw InvalidSecondArgument_e();
  const float scale = 1.0f / w;
  return {Rotated(direction, matrix, 0) * scale, Rotated(direction, matrix, 1) * scale,
          Rotated(direction, matrix, 2) * scale};
}

}  // namespace Math
