#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/mixer/SoundBuffer.h"

namespace Lumo {

// A sound read whole from a file: PCM as a sound buffer takes it (8-bit samples unsigned,
// 16-bit signed little-endian).
struct PcmSound {
  Lumo::SoundFormat format;
  std::vector<uint8_t> bytes;
};

}  // namespace Lumo
