#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/FileSystem.h"

struct OggVorbis_File;

namespace Platform {

// Where an Ogg decoder reads its bytes: a plain file, a storage's file, memory. A source
// reports failures by its results; nothing may be thrown through the decoder's C code.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `bytes` bytes; 0 at the end or on a failure.
  virtual std::size_t Read(void* buffer, std::size_t bytes) = 0;
  // False when the position cannot be reached.
  virtual bool Seek(std::int64_t offset, File::Origin origin) = 0;
  virtual std::optional<std::int64_t> Tell() = 0;
};

// A platform file read as a byte source; the file stays the caller's.
class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(File& file) : file_(file) {}
  std::size_t Read(void* buffer, std::size_t bytes) override;
  bool Seek(std::int64_t offset, File::Origin origin) override;
  std::optional<std::int64_t> Tell() override;

 private:
  File& file_;
};

// Decodes an Ogg Vorbis stream with libvorbisfile into 16-bit signed little-endian PCM as it
// is read. The one Vorbis decoder of the program: sound effects and music read through it.
class OggDecoder {
 public:
  // What a gap in the data (a page lost or damaged) does: music plays on after it; a sound
  // effect ends there, so a damaged effect is never read on past the damage.
  enum class Gaps { kPassOver, kEnd };

  // Null when the bytes are no Vorbis stream. The source stays the caller's and must outlive
  // the decoder; the decoder never closes it.
  static std::unique_ptr<OggDecoder> Open(ByteSource& source, Gaps gaps = Gaps::kPassOver);
  ~OggDecoder();
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  int Channels() const { return channels_; }
  long Rate() const { return rate_; }

  // Decodes up to that many whole frames into `out`; the frames decoded, 0 at the end. A gap
  // in the data is passed over or ends the stream as opened. A decoding error, or a later part of a chained stream with
  // other channels or another rate, ends the stream until the next SeekFrame, so damaged data
  // is never read on past the damage or retried forever.
  uint32_t ReadFrames(void* out, uint32_t frames);
  // False when the frame cannot be reached.
  bool SeekFrame(uint64_t frame);
  // The stream's length, 0 when it cannot be told.
  uint64_t TotalFrames();
  double TotalSeconds();

 private:
  OggDecoder();

  std::unique_ptr<OggVorbis_File> decoder_;
  int channels_ = 0;
  long rate_ = 0;
  Gaps gaps_ = Gaps::kPassOver;
  bool opened_ = false;
  bool ended_ = false;
};

}  // namespace Platform
