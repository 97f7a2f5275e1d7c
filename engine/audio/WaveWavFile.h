#pragma once

#include <cstdint>

#include "engine/audio/WaveFile.h"

namespace Sound {

// Byte count of the sound library's in-memory header form: the 18-byte format record and
// the 32-bit PCM byte count, followed by the PCM.
constexpr uint32_t kWaveHeaderFormBytes = 22;

// Finds the format and the PCM of a RIFF WAVE file: the first "fmt " chunk (its first 18
// bytes, the rest skipped; PCM gets the extra size 18) and the first "data" chunk, in
// either order, other chunks skipped with their pad byte. Sizes are checked against the
// file: a chunk that claims to run past the end fails the file, except the data chunk,
// which holds what the file has. False for a file that is no such wave.
bool ReadRiffWave(FileDescr_t* file, WaveFormat& format, uint32_t& dataSize, uint32_t& dataStart);

// Writes the 22 bytes of the header form in front of PCM of that many bytes.
void WriteWaveHeaderForm(const WaveFormat& format, uint32_t pcmBytes, uint8_t* header);

// Reads RIFF WAVE files and the library's header form. Read and DataSize count bytes.
class WaveWavFile_t : public WaveFile_t {
 public:
  ~WaveWavFile_t() override;

  void Open(FileDescr_t* file) override;
  // Reads the header form from a block in memory, which must outlive the wave. Returns 22,
  // the offset of the PCM. A block shorter than its header raises "Bad file format"; a
  // byte count beyond the block counts only what the block holds.
  int InitFromHeader(const void* data, uint32_t size);
  void Close() { CloseSource(source_); }

  // The PCM bytes from the read position on, up to the end of the data; errSnd_e "Bad
  // initialization" without a source.
  int Read(void* buffer, uint32_t bytes, uint32_t* count) override;
  uint32_t DataSize() override { return dataSize_; }
  int LengthMs() override;
  void Rewind() override;

 private:
  // Moves the source and the read position to the first data byte.
  void SeekToData();

  uint32_t dataSize_ = 0;
  uint32_t readPosition_ = 0;
  uint32_t dataStart_ = 0;
  FileDescr_t* source_ = nullptr;
};

}  // namespace Sound
