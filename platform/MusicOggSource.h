#pragma once

#include <memory>

#include "platform/FileSystem.h"
#include "platform/MusicSource.h"

struct OggVorbis_File;

namespace Platform {

// Decodes an Ogg Vorbis file with libvorbisfile into 16-bit PCM as it is read. A chained
// stream whose later part changes the channels or the rate ends where that part starts.
class MusicOggSource : public MusicSource {
 public:
  // Null when the file is no Vorbis stream of one or two channels at a playable rate.
  static std::unique_ptr<MusicOggSource> Open(std::unique_ptr<File> file);
  ~MusicOggSource() override;
  MusicOggSource(const MusicOggSource&) = delete;
  MusicOggSource& operator=(const MusicOggSource&) = delete;

  const SoundFormat& Format() const override { return format_; }
  uint32_t Read(uint8_t* out, uint32_t bytes) override;
  bool SeekFrame(uint64_t frame) override;

 private:
  explicit MusicOggSource(std::unique_ptr<File> file);

  static size_t ReadCallback(void* buffer, size_t size, size_t count, void* source);
  static int SeekCallback(void* source, int64_t offset, int whence);
  static long TellCallback(void* source);

  std::unique_ptr<File> file_;
  std::unique_ptr<OggVorbis_File> decoder_;
  bool opened_ = false;
  bool ended_ = false;  // a decoding error or a change of format
  SoundFormat format_;
};

}  // namespace Platform
