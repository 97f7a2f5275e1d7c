/*
 * Computes how loud a placed sound is on the left and right channels, and checks the ranges of the
 * values that go into it. PlaceSound3D brings the source into the listener's frame, multiplies a
 * distance gain by a cone gain, and splits the product by how far the sound lies to one side.
 * Nothing is stored between calls, so the result depends on the arguments alone.
 */
#include "engine/audio/mixer/Sound3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Lumo {

namespace {

SoundVector Minus(const SoundVector& a, const SoundVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
SoundVector Negated(const SoundVector& a) { return {-a.x, -a.y, -a.z}; }
float Dot(const SoundVector& a, const SoundVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const SoundVector& a) { return std::sqrt(Dot(a, a)); }
SoundVector Cross(const SoundVector& a, const SoundVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// With a minimum distance of 1 and a rolloff of 1, a source at distance 4 gets 1 / (1 + 3) = 0.25.
// A rolloff of 0 keeps the gain at 1 up to the maximum distance.
float DistanceGain(float distance, const Sound3DParameters& source, float rolloff, bool muteAtMaxDistance) {
  if (distance > source.maxDistance) {
    if (muteAtMaxDistance) return 0.0f;
    distance = source.maxDistance;
  }
  if (distance <= source.minDistance) return 1.0f;
  return source.minDistance / (source.minDistance + rolloff * (distance - source.minDistance));
}

// The cone's attenuation in hundredths of a decibel for a listener in that direction.
float ConeHundredthsDb(const Sound3DParameters& source, const SoundVector& towardListener) {
  const float orientationLength = Length(source.coneOrientation);
  const float towardLength = Length(towardListener);
  // A zero vector has no direction and would divide by zero below, so the cone is ignored.
  if (orientationLength == 0.0f || towardLength == 0.0f) return 0.0f;
  // Rounding can push the quotient slightly past 1, where acos gives NaN.
  const float cosine =
      std::clamp(Dot(source.coneOrientation, towardListener) / (orientationLength * towardLength), -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
  // Cone angles are full widths, while the angle is measured from the axis, hence the halves.
  const float insideHalf = source.insideConeAngle * 0.5f;
  const float outsideHalf = source.outsideConeAngle * 0.5f;
  if (angle <= insideHalf) return 0.0f;
  if (angle >= outsideHalf) return static_cast<float>(source.coneOutsideVolume);
  // For a cone of 60 and 120 degrees with an outside volume of -1000, an angle of 45 gives -1000 *
  // 15 / 30 = -500. Equal cone angles never get here, since the two tests above then cover every
  // angle, so the divisor is not zero.
  return source.coneOutsideVolume * (angle - insideHalf) / (outsideHalf - insideHalf);
}

}  // namespace

bool IsValidSoundVector(const SoundVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsValidConeAngles(uint32_t inside, uint32_t outside) { return inside <= outside && outside <= 360; }
bool IsValidConeOutsideVolume(int32_t volume) { return volume >= -10000 && volume <= 0; }
bool IsValidSoundDistance(float distance) { return std::isfinite(distance) && distance > 0.0f; }
bool IsValidSound3DMode(uint32_t mode) { return mode <= kSound3DDisabled; }

bool IsValidSound3DParameters(const Sound3DParameters& p) {
  return IsValidSoundVector(p.position) && IsValidSoundVector(p.velocity) && IsValidSoundVector(p.coneOrientation) &&
         IsValidConeAngles(p.insideConeAngle, p.outsideConeAngle) && IsValidConeOutsideVolume(p.coneOutsideVolume) &&
         IsValidSoundDistance(p.minDistance) && IsValidSoundDistance(p.maxDistance) && p.minDistance <= p.maxDistance &&
         IsValidSound3DMode(p.mode);
}

SoundPlacement PlaceSound3D(const Sound3DParameters& source, const SoundListener& listener, bool muteAtMaxDistance) {
  if (source.mode == kSound3DDisabled) return {};

  // The offset from the listener, and the listener's right-hand direction, in one frame.
  SoundVector offset = source.position;
  SoundVector right{1, 0, 0};
  if (source.mode != kSound3DHeadRelative) {
    offset = Minus(source.position, listener.position);
    // With the default top (0,1,0) and front (0,0,1) this gives (1,0,0), the same right-hand side
    // as in head-relative mode.
    right = Cross(listener.top, listener.front);
  }

  const float distance = Length(offset);
  const float rightLength = Length(right);
  // The sine of the sideways angle: -1 fully left, 1 fully right, and 0 ahead, behind or where no
  // direction exists.
  const float lateral = distance > 0.0f && rightLength > 0.0f
                            ? std::clamp(Dot(offset, right) / (distance * rightLength), -1.0f, 1.0f)
                            : 0.0f;

  // The cone looks from the source to the listener, so the offset is reversed. Dividing by 2000
  // turns hundredths of a decibel into an amplitude exponent: -2000 gives a factor of 0.1.
  const float gain = DistanceGain(distance, source, listener.rolloffFactor, muteAtMaxDistance) *
                     std::pow(10.0f, ConeHundredthsDb(source, Negated(offset)) / 2000.0f);
  // A lateral of 0 gives pi/4, where both channels come to 1. At 1 the angle is pi/2: the left
  // falls to 0 and the right reaches sqrt(2), which the clamp holds at 1.
  const float angle = std::numbers::pi_v<float> / 4.0f * (1.0f + lateral);
  const float sqrt2 = std::numbers::sqrt2_v<float>;
  return {gain * std::clamp(sqrt2 * std::cos(angle), 0.0f, 1.0f),
          gain * std::clamp(sqrt2 * std::sin(angle), 0.0f, 1.0f)};
}

}  // namespace Lumo
