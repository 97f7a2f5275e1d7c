/*
 * Picks a music source by the first four bytes of a file, wraps a sample in memory as one, or
 * drains a file's source into a single block of PCM.
 */
#include "engine/audio/mixer/MusicSource.h"

#include <cstring>

#include "engine/audio/mixer/MusicOggSource.h"
#include "engine/audio/mixer/MusicSampleSource.h"
#include "engine/audio/mixer/MusicWavSource.h"
#include "platform/FileSystem.h"

namespace Lumo {

namespace {

constexpr uint32_t kMaxDecodedBytes = 256u << 20;  // the largest sound buffer
constexpr uint32_t kDecodeStep = 64u << 10;

}  // namespace

std::unique_ptr<MusicSource> OpenMusicFile(const std::string& path) {
  auto file = Platform::File::OpenForReading(path);
  char magic[4] = {};
  // Goes back to the start because the chosen source parses the file from its first byte, magic
  // included.
  if (!file || !file->ReadExactly(magic, sizeof magic) || !file->Seek(0, Platform::File::Origin::kStart))
    return nullptr;
  if (std::memcmp(magic, "OggS", 4) == 0) return MusicOggSource::Open(std::move(file));
  if (std::memcmp(magic, "RIFF", 4) == 0) return MusicWavSource::Open(std::move(file));
  return nullptr;
}

std::unique_ptr<MusicSource> OpenMusicSample(MusicSample sample) {
  return std::make_unique<MusicSampleSource>(std::move(sample));
}

std::optional<MusicSample> DecodeMusicFile(const std::string& path) {
  auto source = OpenMusicFile(path);
  if (!source) return std::nullopt;
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  for (;;) {
    const size_t done = bytes->size();
    if (done >= kMaxDecodedBytes) return std::nullopt;
    // Grows by a full step to give the source room, then shrinks to what it wrote, so no filler
    // stays in the sound.
    bytes->resize(done + kDecodeStep);
    const uint32_t got = source->Read(bytes->data() + done, kDecodeStep);
    bytes->resize(done + got);
    // A decoding error also reads as 0, so a damaged file yields the part before the damage.
    if (got == 0) break;
  }
  return MusicSample{source->Format(), std::move(bytes), 0};
}

}  // namespace Lumo
