#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/PcmSound.h"

namespace Lumo {

// Reads a Sun audio (".au") file: the magic ".snd", then the big-endian data offset, data
// size, encoding, samples per second and channels. Encoding 1 (8-bit mu-law) becomes
// 16-bit samples, encoding 2 (8-bit linear, signed) becomes unsigned 8-bit samples; other
// encodings are refused. A size with every bit set means "to the end of the file"; a size
// larger than the file holds is refused.
std::optional<PcmSound> ReadSunAudio(const std::string& path);

// The 16-bit sample of one mu-law byte, by the engine's own expansion table.
int16_t MuLawSample(uint8_t byte);

}  // namespace Lumo
