/*
 * Computes the fade curve and the point a glide has reached on it, which `done` counts in frames.
 */
#include "engine/audio/mixer/GainGlide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Lumo {

FadeCurve::FadeCurve(uint32_t frames) : rise_(frames) {
  for (uint32_t k = 0; k < frames; ++k) {
    // With 4 frames the values are 0, 0.146, 0.5 and 0.854.
    rise_[k] = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * k / frames));
  }
}

StereoGain GainGlide::Heard(const FadeCurve& curve) const {
  if (FramesGliding(curve, 1) == 0) return to;
  return Gliding(curve).At(0);
}

void GainGlide::MoveTo(const StereoGain& target, const FadeCurve& curve) {
  if (target == to) return;
  // Must come before `to` and `done` change, as the gain heard depends on both.
  from = Heard(curve);
  to = target;
  done = 0;
}

void GainGlide::RiseFromSilence() {
  from = {0.0f, 0.0f};
  done = 0;
}

uint32_t GainGlide::FramesGliding(const FadeCurve& curve, uint32_t frames) const {
  // The comparison also keeps the subtraction from wrapping once `done` is UINT32_MAX.
  return done < curve.Frames() ? std::min(frames, curve.Frames() - done) : 0;
}

GlidingGain GainGlide::Gliding(const FadeCurve& curve) const {
  return {from, {to.left - from.left, to.right - from.right}, curve.RiseFrom(done)};
}

}  // namespace Lumo
