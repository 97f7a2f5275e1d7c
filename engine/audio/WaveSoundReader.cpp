/*
 * Walks the chunks of a RIFF WAVE file from front to back, gathering the format and the key, until
 * a "data" chunk ends the walk with the finished sound. The helpers share one file position, so
 * each reads on from where the last stopped. A "fmt " or "xor " chunk therefore counts only when
 * it comes ahead of the data.
 */
#include "engine/audio/WaveSoundReader.h"

#include <cstring>

#include "engine/audio/SoundCache.h"
#include "engine/audio/SoundFileInput.h"

namespace Lumo {

namespace {

constexpr uint16_t kFormatPcm = 1;

uint16_t Le16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
// The low half comes first: the bytes 22 56 00 00 in hex give 0x5622, which is 22050.
uint32_t Le32(const uint8_t* bytes) { return Le16(bytes) | static_cast<uint32_t>(Le16(bytes + 2)) << 16; }

bool ReadTag(SoundFileInput& file, char (&tag)[4]) { return file.Read(tag, sizeof tag); }

// The "dep " chunk's check: the named source still has the stored last-write time.
bool SourceUnchanged(SoundFileInput& file) {
  const auto length = file.ReadLe16();
  if (!length) return false;
  // The length is capped before the string is made. A longer name is refused below, since a cut
  // one would name another file.
  std::string name(std::min(*length, kLongestSourceName), '\0');
  const auto low = file.Read(name.data(), name.size()) ? file.ReadLe32() : std::nullopt;
  const auto high = low ? file.ReadLe32() : std::nullopt;
  if (!high || *length > kLongestSourceName) return false;
  uint64_t current = 0;
  GetFileWriteTime(name, current);
  return current == (static_cast<uint64_t>(*high) << 32 | *low);
}

}  // namespace

std::optional<PcmSound> ReadWaveSound(const std::string& path) {
  SoundFileInput file(path);
  char tag[4];
  if (!file || !ReadTag(file, tag) || std::memcmp(tag, "RIFF", 4) != 0 || !file.ReadLe32() || !ReadTag(file, tag) ||
      std::memcmp(tag, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  PcmSound sound;
  sound.format = {1, 22050, 16};
  uint8_t key = 0;
  for (;;) {
    // A file that ends before a "data" chunk gives no sound, whatever was read until then.
    if (file.AtEnd() || !ReadTag(file, tag)) return std::nullopt;
    const auto size = file.ReadLe32();
    if (!size) return std::nullopt;
    const uint64_t bodyStart = file.Position();
    if (std::memcmp(tag, "fmt ", 4) == 0) {
      // Tag, channels, rate, bytes per second, block alignment, bits; the rest is skipped.
      uint8_t body[16];
      if (!file.Read(body, sizeof body) || Le16(body) != kFormatPcm) return std::nullopt;
      sound.format = {Le16(body + 2), Le32(body + 4), Le16(body + 14)};
    } else if (std::memcmp(tag, "dep ", 4) == 0) {
      if (!SourceUnchanged(file)) return std::nullopt;
    } else if (std::memcmp(tag, "xor ", 4) == 0) {
      if (!file.Read(&key, 1)) return std::nullopt;
    } else if (std::memcmp(tag, "data", 4) == 0) {
      // A size is believed only as far as the file holds it.
      if (*size > file.Remaining()) return std::nullopt;
      sound.bytes.resize(*size);
      if (!file.Read(sound.bytes.data(), sound.bytes.size())) return std::nullopt;
      // The key is a single byte applied to each sample byte, whatever the sample width.
      for (uint8_t& byte : sound.bytes) byte ^= key;
      return sound;
    }
    // Seeking from the start of the body makes it irrelevant how much of the chunk was read above,
    // and skips unknown chunks whole.
    if (!file.SeekTo(bodyStart + *size)) return std::nullopt;
  }
}

}  // namespace Lumo
