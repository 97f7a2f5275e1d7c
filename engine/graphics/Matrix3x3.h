#pragma once

#include <array>

namespace Lumo {

// A row-major 3 x 3 float matrix. A point (x, y) maps to
// (m[0][0]x + m[0][1]y + m[0][2], m[1][0]x + m[1][1]y + m[1][2]).
struct Matrix3x3 {
  float m[3][3];

  Matrix3x3() { SetIdentity(); }
  void SetIdentity();

  // receiver · other; both operands are read before the result is stored.
  Matrix3x3 operator*(const Matrix3x3& other) const;
  void MapPoint(float x, float y, float& outX, float& outY) const;
  std::array<float, 3> MapVector(float x, float y, float z) const;

  // Each "pre" step multiplies from the left, so it happens after everything the matrix
  // already holds.
  void PreTranslate(float tx, float ty);
  // With screen y pointing down a positive angle turns a picture counter-clockwise.
  void PreRotate(float angle);
  void PreScale(float sx, float sy);
};

}  // namespace Lumo
