#pragma once

#include "engine/graphics/Matrix3x3.h"

namespace Lumo {

// An image placement built step by step (shift, rotate, scale). Simple placements stay in a
// cheap form, offsets plus one rotation or one scale, so the drawing context can use the fast
// rotated, mirrored or stretched blits; once the steps no longer fit that form the matrix
// itself becomes the transform. The matrix of a simple form is composed when asked for.
//
// Simple forms: T(post)·S·T(pre) when scaled, T(post)·R(angle)·T(pre) when rotated, T(pre)
// when neither (the post-offset is then 0). Rotated and scaled are never both set.
class ImageTransform {
 public:
  ImageTransform() { ToIdentity(); }

  void ToIdentity();
  void ShiftBy(float tx, float ty);
  void RotateBy(float angle);
  void ScaleBy(float sx, float sy);

  // Composes the simple form first when needed.
  const Matrix3x3& Matrix() const;

  bool IsComplex() const { return complex_; }
  bool IsRotated() const { return rotated_; }
  bool IsScaled() const { return scaled_; }
  float PreOffsetX() const { return preX_; }
  float PreOffsetY() const { return preY_; }
  float PostOffsetX() const { return postX_; }
  float PostOffsetY() const { return postY_; }
  float ScaleX() const { return scaleX_; }
  float ScaleY() const { return scaleY_; }
  float Angle() const { return angle_; }

 private:
  void Compose() const;
  void BecomeComplex();

  // The matrix of a simple form is a cache, composed when first read.
  mutable Matrix3x3 matrix_;
  mutable bool dirty_ = true;
  bool complex_ = false;
  bool rotated_ = false;
  bool scaled_ = false;
  float preX_ = 0.0f;
  float preY_ = 0.0f;
  float postX_ = 0.0f;
  float postY_ = 0.0f;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float angle_ = 0.0f;
};

}  // namespace Lumo
