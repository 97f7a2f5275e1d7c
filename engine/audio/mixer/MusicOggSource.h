#pragma once

#include <memory>

#include "engine/audio/mixer/MusicSource.h"
#include "platform/FileSystem.h"
#include "platform/OggDecoder.h"

namespace Lumo {

// An Ogg Vorbis file decoded into 16-bit PCM as it is read. A chained stream whose later
// part changes the channels or the rate ends where that part starts.
class MusicOggSource : public MusicSource {
 public:
  // Null when the file is no Vorbis stream of one or two channels at a playable rate.
  static std::unique_ptr<MusicOggSource> Open(std::unique_ptr<Platform::File> file);

  const SoundFormat& Format() const override { return format_; }
  uint32_t Read(uint8_t* out, uint32_t bytes) override;
  bool SeekFrame(uint64_t frame) override;

 private:
  explicit MusicOggSource(std::unique_ptr<Platform::File> file) : file_(std::move(file)), bytes_(*file_) {}

  std::unique_ptr<Platform::File> file_;
  Platform::FileByteSource bytes_;
  std::unique_ptr<Platform::OggDecoder> decoder_;  // declared last, so it goes first
  SoundFormat format_;
};

}  // namespace Lumo
