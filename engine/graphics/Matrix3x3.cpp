/*
 * Builds and applies 2-D placements as 3 x 3 matrices. The Pre steps fill in a fresh identity
 * matrix and multiply it from the left, so the order of calls is the order in which a point goes
 * through them.
 */
#include "engine/graphics/Matrix3x3.h"

#include <cmath>

namespace Lumo {

void Matrix3x3::SetIdentity() {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
  }
}

Matrix3x3 Matrix3x3::operator*(const Matrix3x3& other) const {
  Matrix3x3 result;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      result.m[r][c] = m[r][0] * other.m[0][c] + m[r][1] * other.m[1][c] + m[r][2] * other.m[2][c];
    }
  }
  return result;
}

// The bottom row is ignored, so there is no perspective divide.
void Matrix3x3::MapPoint(float x, float y, float& outX, float& outY) const {
  outX = m[0][0] * x + m[0][1] * y + m[0][2];
  outY = m[1][0] * x + m[1][1] * y + m[1][2];
}

// With z = 1 the first two results equal MapPoint's; with z = 0 the translation drops out.
std::array<float, 3> Matrix3x3::MapVector(float x, float y, float z) const {
  return {m[0][0] * x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z,
          m[2][0] * x + m[2][1] * y + m[2][2] * z};
}

void Matrix3x3::PreTranslate(float tx, float ty) {
  Matrix3x3 translation;
  translation.m[0][2] = tx;
  translation.m[1][2] = ty;
  *this = translation * *this;
}

void Matrix3x3::PreRotate(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  Matrix3x3 rotation;
  rotation.m[0][0] = c;
  rotation.m[0][1] = s;
  rotation.m[1][0] = -s;
  rotation.m[1][1] = c;
  *this = rotation * *this;
}

// Scales the offset already held too: after a shift by 5, PreScale(2, 1) leaves m[0][2] at 10.
void Matrix3x3::PreScale(float sx, float sy) {
  Matrix3x3 scale;
  scale.m[0][0] = sx;
  scale.m[1][1] = sy;
  *this = scale * *this;
}

}  // namespace Lumo
