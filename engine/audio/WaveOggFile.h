#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/WaveFile.h"
#include "platform/OggDecoder.h"

namespace Sound {

// Decodes Ogg Vorbis, always to 16-bit signed little-endian PCM, reading its bytes through
// the source file. Read counts frames; its byte count and DataSize count bytes.
class WaveOggFile_t : public WaveFile_t {
 public:
  WaveOggFile_t();
  ~WaveOggFile_t() override;

  void Open(FileDescr_t* file) override;
  int Read(void* buffer, uint32_t bytes, uint32_t* count) override;
  // Decodes up to that many frames into the buffer; the frames decoded. A decode error
  // ends the stream like its end does, until the next rewind, so a damaged stream is
  // never read on past the damage or retried forever.
  uint32_t ReadFrames(uint32_t frames, void* buffer);
  uint32_t DataSize() override;
  int LengthMs() override;
  void Rewind() override;

 private:
  // Ends the decoding and closes the source.
  void Clear();

  FileDescr_t* source_ = nullptr;
  std::unique_ptr<Platform::ByteSource> bytes_;  // the source as the decoder reads it
  std::unique_ptr<Platform::OggDecoder> decoder_;
};

}  // namespace Sound
