#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/mixer/SoundEvent.h"

namespace Lumo {

class MusicStream;

// What a music system's feeder thread shares with its streams. The lock guards the list,
// the volume, the quit flag, the count of wakes and every stream's state, so the feeder and
// the callers never work on a stream at the same time.
struct MusicFeed {
  std::mutex mutex;
  std::vector<MusicStream*> streams;
  int globalVolume = 100;
  bool quit = false;
  uint64_t feederWakes = 0;
  SoundEvent wake;  // a stream started, or the system is going
};

}  // namespace Lumo
