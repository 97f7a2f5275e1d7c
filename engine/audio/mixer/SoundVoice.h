#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/mixer/Sound3D.h"
#include "engine/audio/mixer/SoundBuffer.h"
#include "engine/audio/mixer/SoundEvent.h"

namespace Lumo {

// The bytes of a buffer, shared by the buffer and its duplicates.
struct SoundSamples {
  SoundFormat format;
  std::vector<uint8_t> bytes;
};

// The mixer's state of one buffer. Every field is guarded by the mixer's lock.
struct SoundVoice {
  std::shared_ptr<SoundSamples> samples;
  uint32_t frameCount = 0;
  bool is3D = false;
  bool muteAtMaxDistance = false;

  bool playing = false;
  bool looping = false;
  uint64_t position = 0;  // frames, 32.32 fixed point
  int32_t volume = 0;
  int32_t pan = 0;
  uint32_t frequency = 0;  // 0: the format's own
  Sound3DParameters placement;

  // Derived from the above whenever they change.
  uint64_t step = uint64_t{1} << 32;  // frames per output frame, 32.32
  float leftGain = 1.0f;
  float rightGain = 1.0f;

  struct PositionNotification {
    uint32_t frame;  // set once the cursor has moved past this frame
    std::shared_ptr<SoundEvent> event;
  };
  std::vector<PositionNotification> positionNotifications;  // in frame order
  std::vector<std::shared_ptr<SoundEvent>> stopNotifications;

  // The fade-out its last stop added to the mixer's release, as added, while no render has
  // played any of it: a play on from where that stop left takes it back out, so that a stop
  // and a play at once go on without a seam.
  std::vector<float> release;  // interleaved stereo
  bool releaseUnheard = false;
  uint64_t releaseRender = 0;  // the mixer's count of renders when it was added
  uint64_t releasePosition = 0;
};

}  // namespace Lumo
