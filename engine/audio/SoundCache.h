#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/PcmSound.h"

namespace Lumo {

// The sound cache keeps every sound decoded from a compressed or foreign file as a RIFF
// WAVE file under the data folder, so the next start reads it directly. Besides "fmt "
// and "data" it holds a "dep " chunk naming the source file with its last-write time,
// which keeps the cache valid only while the source is unchanged, and an "xor " chunk with
// the key that scrambles its samples.

// The longest source name a "dep " chunk is read with; a longer one never matches.
inline constexpr uint16_t kLongestSourceName = 255;

// The key this writer scrambles with; readers take the key from the file.
inline constexpr uint8_t kSoundCacheKey = 0x5A;

// The data folder + "cached\" + name + ".wav"; empty for a name that gets no cache: one of
// up to two characters, an absolute one, or one with a ".." part (which would lead out of
// the cache folder).
std::string SoundCachePath(const std::string& soundName);

// The source's last write as a Windows file time; false, with time 0, when it is no plain
// file (a file that lies only in the packed archive, for one).
bool GetFileWriteTime(const std::string& path, uint64_t& time);

// Writes the cache file for a sound decoded from `sourceName`: the whole file or, when
// anything fails, none (the old one stays).
bool WriteSoundCacheFile(const std::string& cachePath, const std::string& sourceName, const PcmSound& sound);

}  // namespace Lumo
