/*
 * Checks points and directions sent through 4x4 matrices against results worked out by hand.
 * Vectors are rows multiplied from the left, so a translation sits in the matrix's last row and w
 * comes from its last column. One test runs a table of ordinary matrices; the other brings w to
 * zero or near it, where points and directions are treated differently.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "engine/audio/MathTransforms.h"

namespace {

using Math::Matrix4;
using Lumo::SoundVector;

constexpr Matrix4 kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

void ExpectVector(const SoundVector& actual, const SoundVector& expected, const char* row) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << row;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << row;
  EXPECT_FLOAT_EQ(actual.z, expected.z) << row;
}

TEST(MathTransformsTest, PointsAndDirectionsThroughRowVectorMatrices) {
  Matrix4 translation = kIdentity;
  translation[3] = {10, 0, 0, 1};
  // A quarter turn about z for row vectors: x goes to y, y to -x.
  const Matrix4 turn = {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}}};
  Matrix4 halved = kIdentity;
  halved[3][3] = 2;

  struct Row {
    const char* name;
    const Matrix4& matrix;
    SoundVector point, direction;
    SoundVector movedPoint, turnedDirection;
  };
  // In the rotation row the point (1, 2, 3) gives x = -2 + 5 = 3, y = 1 + 6 = 7 and z = 3 + 7 =
  // 10; the direction leaves out the 5, 6, 7.
  const Row rows[] = {
      {"identity keeps both", kIdentity, {1, 2, 3}, {0, 1, 0}, {1, 2, 3}, {0, 1, 0}},
      {"translation moves the point only", translation, {1, 2, 3}, {0, 0, -1}, {11, 2, 3}, {0, 0, -1}},
      {"rotation turns both, the point also moved", turn, {1, 2, 3}, {1, 0, 0}, {3, 7, 10}, {0, 1, 0}},
      {"w of 2 halves both", halved, {2, 4, 6}, {0, 4, 0}, {1, 2, 3}, {0, 2, 0}},
  };
  for (const Row& row : rows) {
    ExpectVector(Math::TransformPoint(row.point, row.matrix), row.movedPoint, row.name);
    ExpectVector(Math::TransformDirection(row.matrix, row.direction), row.turnedDirection, row.name);
  }
}

TEST(MathTransformsTest, AVanishingWPlacesFarAwayAndRefusesDirections) {
  Matrix4 flat = kIdentity;
  flat[3][3] = 0;  // the last column (0, 0, 0, 0)
  const SoundVector far = Math::TransformPoint({1, 2, 3}, flat);
  EXPECT_EQ(far.x, FLT_MAX);
  EXPECT_EQ(far.y, FLT_MAX);
  EXPECT_EQ(far.z, FLT_MAX);
  EXPECT_THROW(Math::TransformDirection(flat, {0, 1, 0}), Math::InvalidSecondArgument_e);

  // The threshold is sqrt(FLT_EPSILON), about 0.000345.
  Matrix4 small = kIdentity;
  // 0.0003 lies just under the threshold and 0.0004 just over it, so a changed limit shows up
  // here.
  small[3][3] = 0.0003f;
  EXPECT_THROW(Math::TransformDirection(small, {0, 1, 0}), Math::InvalidSecondArgument_e);
  small[3][3] = 0.0004f;
  EXPECT_NO_THROW(Math::TransformDirection(small, {0, 1, 0}));
}

}  // namespace
