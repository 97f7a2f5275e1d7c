#pragma once

#include <cstdint>
#include <vector>

namespace Lumo {

// The gains of the two sides of the mix.
struct StereoGain {
  float left = 1.0f;
  float right = 1.0f;

  bool operator==(const StereoGain&) const = default;
  bool IsSilent() const { return left == 0.0f && right == 0.0f; }
};

// How the mix moves from one level to another over a few milliseconds: half a period of a
// cosine from 0 up to 1, flat at both ends, so that a wave along it changes from one sample to
// the next by less than it does on its own. A level that stepped there in one sample would be
// heard as a click.
class FadeCurve {
 public:
  explicit FadeCurve(uint32_t frames);

  uint32_t Frames() const { return static_cast<uint32_t>(rise_.size()); }
  // The share of the way done at the k-th frame of the move, k below Frames(): 0 at the first,
  // and 1 at the frame after the last.
  float Rise(uint32_t k) const { return rise_[k]; }
  const float* RiseFrom(uint32_t k) const { return rise_.data() + k; }

 private:
  std::vector<float> rise_;
};

// The gains of a run of frames that stay as they are...
struct SteadyGain {
  StereoGain gain;

  StereoGain At(uint32_t) const { return gain; }
  void Skip(uint32_t) {}
};

// ...and of a run that glides along the fade curve, from the frame `rise` points at.
struct GlidingGain {
  StereoGain from;
  StereoGain span;  // to - from
  const float* rise;

  StereoGain At(uint32_t i) const { return {from.left + span.left * rise[i], from.right + span.right * rise[i]}; }
  void Skip(uint32_t frames) { rise += frames; }
};

// A gain that moves to every new value along a fade curve, starting from the gain the mix has
// reached, rather than stepping there.
struct GainGlide {
  StereoGain from;
  StereoGain to;
  uint32_t done = UINT32_MAX;  // frames of the curve mixed; once at its length the gain is `to`

  // The gain of the next frame to mix, as long as nothing changes it.
  StereoGain Heard(const FadeCurve& curve) const;
  // Moves towards `target` from the gain heard now.
  void MoveTo(const StereoGain& target, const FadeCurve& curve);
  // Rises from silence to the gain it has.
  void RiseFromSilence();
  void Arrive() { done = UINT32_MAX; }

  // How many of the next `frames` still glide; the gains of those frames, which the mix then
  // passes over; the gain of the frames after them.
  uint32_t FramesGliding(const FadeCurve& curve, uint32_t frames) const;
  GlidingGain Gliding(const FadeCurve& curve) const;
  void Pass(uint32_t frames) { done += frames; }
  SteadyGain Steady() const { return {to}; }
};

}  // namespace Lumo
