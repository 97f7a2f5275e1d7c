#pragma once

#include <cstdint>

namespace Lumo {

struct SoundVector {
  float x = 0;
  float y = 0;
  float z = 0;
};

// How a 3-D buffer's parameters are meant, with DirectSound's values.
enum Sound3DMode : uint32_t {
  kSound3DNormal = 0,        // position in world space, relative to the listener
  kSound3DHeadRelative = 1,  // position relative to the listener's head: x right, y up, z ahead
  kSound3DDisabled = 2,      // no placement: full level from the middle of the head
};

// The placement of one 3-D buffer, with DirectSound's meanings and defaults: angles in
// degrees, the cone's outside volume in hundredths of a decibel.
struct Sound3DParameters {
  SoundVector position;
  SoundVector velocity;
  uint32_t insideConeAngle = 360;
  uint32_t outsideConeAngle = 360;
  SoundVector coneOrientation{0, 0, 1};
  int32_t coneOutsideVolume = 0;
  float minDistance = 1.0f;
  float maxDistance = 1e9f;
  uint32_t mode = kSound3DNormal;
};

// The one listener of a mixer, in the same world units as the buffers' positions.
struct SoundListener {
  SoundVector position;
  SoundVector velocity;
  SoundVector front{0, 0, 1};
  SoundVector top{0, 1, 0};
  float distanceFactor = 1.0f;
  float rolloffFactor = 1.0f;
  float dopplerFactor = 1.0f;
};

// The gains a 3-D buffer plays with on the left and right output channels.
struct SoundPlacement {
  float left = 1.0f;
  float right = 1.0f;
};

// Whether each value lies in the range a 3-D buffer accepts (all of them for the block).
bool IsValidSound3DParameters(const Sound3DParameters& parameters);
bool IsValidSoundVector(const SoundVector& vector);
bool IsValidConeAngles(uint32_t inside, uint32_t outside);
bool IsValidConeOutsideVolume(int32_t volume);
bool IsValidSoundDistance(float distance);
bool IsValidSound3DMode(uint32_t mode);

// Turns a placement into output gains. Distance: full level up to the minimum distance,
// then min / (min + rolloff x (d - min)), no further fall beyond the maximum distance (or
// silence there when asked to mute). Cone: full level inside the inner cone, the outside
// volume beyond the outer one, in decibels linearly between. Direction: the listener's
// right-hand side is top x front; a sound off to one side keeps its near channel at full
// level while the far one falls as sqrt(2) cos(pi/4 (1 + lateral)), silent at the far side.
// Velocities and the Doppler factor do not change the sound.
SoundPlacement PlaceSound3D(const Sound3DParameters& source, const SoundListener& listener, bool muteAtMaxDistance);

}  // namespace Lumo
