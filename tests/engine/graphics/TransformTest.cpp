/*
 * Checks the 3 x 3 matrix and the image transform built on it, mostly by mapping a point and
 * comparing where it lands. A transform keeps a simple form of offsets, angle and scale while the
 * steps allow it, and turns complex, holding a composed matrix, when they do not. The order of the
 * steps decides which happens, so the tests vary that order.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/graphics/ImageTransform.h"

namespace Lumo {
namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

// Compares with a tolerance, because a float quarter turn has a cosine that is close to zero but
// not exactly zero.
void ExpectMaps(const Matrix3x3& matrix, float x, float y, float expectedX, float expectedY) {
  float outX = 0, outY = 0;
  matrix.MapPoint(x, y, outX, outY);
  EXPECT_NEAR(outX, expectedX, 1e-5f) << "x of (" << x << ", " << y << ")";
  EXPECT_NEAR(outY, expectedY, 1e-5f) << "y of (" << x << ", " << y << ")";
}

void ExpectMatrix(const Matrix3x3& actual, const Matrix3x3& expected) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5f) << r << c;
  }
}

// Point (1, 1) is scaled to (2, 3) and then moved to (12, 23). In the product below the right-hand
// matrix acts first: (1, 0) turns to (0, -1), scales to (0, -3) and moves to (10, 17).
TEST(Matrix3x3Test, PreStepsApplyAfterWhatTheMatrixHolds) {
  Matrix3x3 matrix;
  matrix.PreScale(2, 3);
  matrix.PreTranslate(10, 20);
  ExpectMaps(matrix, 1, 1, 12, 23);
  // A positive angle turns counter-clockwise on a screen whose y points down.
  Matrix3x3 rotation;
  rotation.PreRotate(kQuarterTurn);
  ExpectMaps(rotation, 1, 0, 0, -1);
  const auto vector = (matrix * rotation).MapVector(1, 0, 1);
  EXPECT_NEAR(vector[0], 10, 1e-5f);
  EXPECT_NEAR(vector[1], 17, 1e-5f);
  EXPECT_NEAR(vector[2], 1, 1e-5f);
}

TEST(ImageTransformTest, FreshTransformIsTheIdentity) {
  ImageTransform transform;
  ExpectMatrix(transform.Matrix(), Matrix3x3());
  EXPECT_FALSE(transform.IsComplex() || transform.IsRotated() || transform.IsScaled());
}

TEST(ImageTransformTest, ShiftBeforeRotationIsRotatedShiftAfterIsNot) {
  ImageTransform before;
  before.ShiftBy(5, 0);
  before.RotateBy(kQuarterTurn);
  EXPECT_EQ(before.PreOffsetX(), 5);
  // The origin moves to (5, 0) first and the turn then carries it to (0, -5).
  ExpectMaps(before.Matrix(), 0, 0, 0, -5);

  ImageTransform after;
  after.RotateBy(kQuarterTurn);
  after.ShiftBy(5, 0);
  EXPECT_EQ(after.PostOffsetX(), 5);
  ExpectMaps(after.Matrix(), 0, 0, 5, 0);
  // Rotating again turns the picture but not the shift made after the first rotation.
  after.RotateBy(kQuarterTurn);
  EXPECT_FALSE(after.IsComplex());
  EXPECT_FLOAT_EQ(after.Angle(), 2 * kQuarterTurn);
  // The origin does not move under a turn, so what is left is the shift alone.
  ExpectMaps(after.Matrix(), 0, 0, 5, 0);
}

TEST(ImageTransformTest, MirrorStaysSimpleAndTwoMirrorsCancel) {
  ImageTransform transform;
  // A factor of -1 keeps the simple form, while -2 below, which also stretches, does not.
  transform.ScaleBy(-1, 1);
  EXPECT_FALSE(transform.IsComplex());
  EXPECT_EQ(transform.ScaleX(), -1);
  transform.ScaleBy(-1, 1);
  EXPECT_FALSE(transform.IsComplex());
  EXPECT_EQ(transform.ScaleX(), 1);
  EXPECT_EQ(transform.ScaleY(), 1);

  ImageTransform stretchedMirror;
  stretchedMirror.ScaleBy(-2, 1);
  EXPECT_TRUE(stretchedMirror.IsComplex());
  ExpectMaps(stretchedMirror.Matrix(), 1, 1, -2, 1);
}

TEST(ImageTransformTest, StepsThatLeaveTheSimpleFormComposeTheMatrix) {
  ImageTransform shiftedThenScaled;
  shiftedThenScaled.ShiftBy(1, 1);
  shiftedThenScaled.ScaleBy(2, 2);
  EXPECT_TRUE(shiftedThenScaled.IsComplex());
  Matrix3x3 expected;
  expected.PreTranslate(1, 1);
  // The scale also doubles the earlier shift, so the origin ends at (2, 2).
  expected.PreScale(2, 2);
  ExpectMatrix(shiftedThenScaled.Matrix(), expected);

  ImageTransform rotatedThenScaled;
  rotatedThenScaled.ShiftBy(1, 0);
  rotatedThenScaled.RotateBy(kQuarterTurn);
  rotatedThenScaled.ShiftBy(0, 4);
  rotatedThenScaled.ScaleBy(3, 2);
  EXPECT_TRUE(rotatedThenScaled.IsComplex());
  // S · T(post) · R · T(pre): (0, 0) -> (1, 0) -> (0, -1) -> (0, 3) -> (0, 6).
  ExpectMaps(rotatedThenScaled.Matrix(), 0, 0, 0, 6);
  // A complex transform takes later steps on the matrix itself.
  rotatedThenScaled.ShiftBy(10, 0);
  // The new shift comes last and is not scaled: (0, 6) becomes (10, 6), not (30, 6).
  ExpectMaps(rotatedThenScaled.Matrix(), 0, 0, 10, 6);
}

TEST(ImageTransformTest, ScaleKeepsPostOffsetOutsideAndResetForgetsEverything) {
  ImageTransform transform;
  transform.ScaleBy(2, 3);
  transform.ShiftBy(10, 20);
  // A shift after a scale still fits the simple form; the reverse order above does not.
  EXPECT_FALSE(transform.IsComplex());
  ExpectMaps(transform.Matrix(), 1, 1, 12, 23);
  transform.ToIdentity();
  ExpectMatrix(transform.Matrix(), Matrix3x3());
}

}  // namespace
}  // namespace Lumo
