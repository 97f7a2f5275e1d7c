/*
 * Loads a Sun audio file whole into a PcmSound. The header is checked first and the data size is
 * held against what the file has left before memory is set aside for it; then the samples are
 * turned into the form a buffer takes. A failed check gives nullopt without a reason.
 */
#include "engine/audio/SunAudioReader.h"

#include <cstring>

#include "engine/audio/SoundFileInput.h"

namespace Lumo {

namespace {

constexpr uint32_t kMuLaw = 1;
constexpr uint32_t kLinear8 = 2;
constexpr uint32_t kHeaderBytes = 24;
constexpr uint32_t kSizeNotGiven = 0xFFFFFFFF;

}  // namespace

// The top bit is the sign, set for positive, and the step between codes doubles from 2 to 256 as
// they approach the loudest. Byte 0x80 gives (40672 - 256 * 128) * 4 = 31616, 0x00 gives -31616,
// and 0xFF and 0x7F both give 0.
int16_t MuLawSample(uint8_t byte) {
  const int sign = byte >= 0x80 ? 1 : -1;
  const int c = byte | 0x80;
  int magnitude;
  if (c > 239) {
    magnitude = (255 - c) * 2;
  } else if (c > 223) {
    magnitude = (247 - c) * 4;
  } else if (c > 207) {
    magnitude = (235 - c) * 8;
  } else if (c > 191) {
    magnitude = (221 - c) * 16;
  } else if (c > 175) {
    magnitude = (206 - c) * 32;
  } else if (c > 159) {
    magnitude = 12192 - 64 * c;
  } else if (c > 143) {
    magnitude = 22368 - 128 * c;
  } else {
    magnitude = 40672 - 256 * c;
  }
  return static_cast<int16_t>(sign * magnitude * 4);
}

std::optional<PcmSound> ReadSunAudio(const std::string& path) {
  SoundFileInput file(path);
  char magic[4];
  if (!file || !file.Read(magic, sizeof magic) || std::memcmp(magic, ".snd", 4) != 0) return std::nullopt;
  const auto offset = file.ReadBe32();
  // Each field is read only if the one before it was, so testing channels alone covers all five.
  const auto size = offset ? file.ReadBe32() : std::nullopt;
  const auto encoding = size ? file.ReadBe32() : std::nullopt;
  const auto rate = encoding ? file.ReadBe32() : std::nullopt;
  const auto channels = rate ? file.ReadBe32() : std::nullopt;
  if (!channels || *offset < kHeaderBytes || !file.SeekTo(*offset)) return std::nullopt;
  if (*encoding != kMuLaw && *encoding != kLinear8) return std::nullopt;

  PcmSound sound;
  sound.format = {static_cast<uint16_t>(*channels), *rate, static_cast<uint16_t>(*encoding == kMuLaw ? 16 : 8)};
  // The limit is tested on the full header value, because the 16-bit cast above would turn 65537
  // into 1.
  if (*channels > 2 || !sound.format.IsPlayable()) return std::nullopt;
  const uint64_t available = file.Remaining();
  const uint64_t dataBytes = *size == kSizeNotGiven ? available : *size;
  if (dataBytes > available) return std::nullopt;

  std::vector<uint8_t> data(dataBytes);
  if (!file.Read(data.data(), data.size())) return std::nullopt;
  if (*encoding == kLinear8) {
    // Sun's 8-bit samples are signed; a buffer's are unsigned.
    for (uint8_t& byte : data) byte ^= 0x80;
    sound.bytes = std::move(data);
  } else {
    sound.bytes.resize(data.size() * 2);
    for (size_t i = 0; i < data.size(); ++i) {
      const auto sample = static_cast<uint16_t>(MuLawSample(data[i]));
      // Low byte first: -31616 is 0x8480 and is stored as 0x80, 0x84.
      sound.bytes[2 * i] = static_cast<uint8_t>(sample & 0xFF);
      sound.bytes[2 * i + 1] = static_cast<uint8_t>(sample >> 8);
    }
  }
  return sound;
}

}  // namespace Lumo
