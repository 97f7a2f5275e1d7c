#include "engine/graphics/ImageTransform.h"

namespace Lumo {

void ImageTransform::ToIdentity() {
  dirty_ = true;
  complex_ = false;
  rotated_ = false;
  scaled_ = false;
  preX_ = preY_ = postX_ = postY_ = 0.0f;
  scaleX_ = scaleY_ = 1.0f;
  angle_ = 0.0f;
}

void ImageTransform::ShiftBy(float tx, float ty) {
  if (complex_) {
    matrix_.PreTranslate(tx, ty);
    return;
  }
  dirty_ = true;
  if (rotated_ || scaled_) {
    postX_ += tx;
    postY_ += ty;
  } else {
    preX_ += tx;
    preY_ += ty;
  }
}

void ImageTransform::RotateBy(float angle) {
  if (complex_) {
    matrix_.PreRotate(angle);
  } else if (!scaled_) {
    // Angles add up; a shift made after a rotation sits in the post-offset and so stays
    // outside later rotations.
    dirty_ = true;
    rotated_ = true;
    angle_ += angle;
  } else {
    BecomeComplex();
    matrix_.PreRotate(angle);
  }
}

void ImageTransform::ScaleBy(float sx, float sy) {
  if (complex_) {
    matrix_.PreScale(sx, sy);
    return;
  }
  const float newScaleX = sx * scaleX_;
  // The only negative scale the fast blits can draw is a plain horizontal mirror; a second
  // mirror cancels the first and stays simple too.
  const bool drawableScaleX = sx >= 0.0f || newScaleX == -1.0f || newScaleX == 1.0f;
  if (!rotated_ && preX_ == 0.0f && preY_ == 0.0f && sy >= 0.0f && drawableScaleX) {
    dirty_ = true;
    scaled_ = true;
    scaleX_ = newScaleX;
    scaleY_ *= sy;
  } else {
    BecomeComplex();
    matrix_.PreScale(sx, sy);
  }
}

const Matrix3x3& ImageTransform::Matrix() const {
  Compose();
  return matrix_;
}

void ImageTransform::BecomeComplex() {
  Compose();
  complex_ = true;
}

void ImageTransform::Compose() const {
  if (!dirty_) return;
  matrix_.SetIdentity();
  matrix_.m[0][2] = preX_;
  matrix_.m[1][2] = preY_;
  dirty_ = false;
  if (scaled_) {
    matrix_.m[0][0] = scaleX_;
    matrix_.m[1][1] = scaleY_;
  } else if (rotated_) {
    matrix_.PreRotate(angle_);
  }
  if (postX_ != 0.0f || postY_ != 0.0f) matrix_.PreTranslate(postX_, postY_);
}

}  // namespace Lumo
