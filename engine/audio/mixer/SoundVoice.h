#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/mixer/GainGlide.h"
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
  GainGlide gain;                     // towards the gains the volume and the pan or placement give

  struct PositionNotification {
    uint32_t frame;  // set once the cursor has moved past this frame
    std::shared_ptr<SoundEvent> event;
  };
  std::vector<PositionNotification> positionNotifications;  // in frame order
  std::vector<std::shared_ptr<SoundEvent>> stopNotifications;

  // Its last stop while playing added its fade-out to the mixer's release (none when heard at
  // no gain), which sounds until the mixer has mixed the release's frames past `releaseFrame`:
  // a play on from `releasePosition` before then rises from silence under the rest of it.
  bool released = false;
  uint64_t releaseFrame = 0;  // the mixer's count of frames mixed at the stop
  uint64_t releasePosition = 0;
};

}  // namespace Lumo
