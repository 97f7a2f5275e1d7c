#pragma once

#include <memory>

#include "engine/audio/mixer/MusicSource.h"
#include "platform/FileSystem.h"

namespace Lumo {

// Reads the PCM of a RIFF WAVE file as it plays: 8 or 16 bits, one or two channels, the
// plain or the extensible header. Chunks keep their pad byte; a "data" chunk that claims
// more than the file holds ends where the file does.
class MusicWavSource : public MusicSource {
 public:
  // Null when the file is no such WAVE file.
  static std::unique_ptr<MusicWavSource> Open(std::unique_ptr<Platform::File> file);

  const SoundFormat& Format() const override { return format_; }
  uint32_t Read(uint8_t* out, uint32_t bytes) override;
  bool SeekFrame(uint64_t frame) override;

 private:
  MusicWavSource(std::unique_ptr<Platform::File> file, SoundFormat format, uint64_t dataStart, uint64_t dataBytes);

  std::unique_ptr<Platform::File> file_;
  SoundFormat format_;
  uint64_t dataStart_;
  uint64_t dataBytes_;  // whole frames only
  uint64_t position_ = 0;
};

}  // namespace Lumo
