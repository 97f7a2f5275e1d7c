#pragma once

#include <optional>
#include <string>

#include "engine/audio/PcmSound.h"

namespace Lumo {

// Reads a RIFF WAVE file of PCM the way the engine's sound manager takes it, sound files
// and cache files alike. Chunks follow each other with no pad byte. Besides "fmt " and
// "data" it understands "dep " (the file stays valid only while the named source has the
// stored last-write time) and "xor " (the key the samples were scrambled with). Before a
// "fmt " chunk the format is mono, 22050 samples per second, 16 bits. Nothing on a missing
// file, a wrong magic, a format other than PCM, a stale "dep ", or a "data" chunk that
// claims more than the file holds.
std::optional<PcmSound> ReadWaveSound(const std::string& path);

}  // namespace Lumo
