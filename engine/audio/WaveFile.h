#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lib/FileDescr.h"

namespace Sound {

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint32_t kWaveFormatBytes = 18;

// A wave's PCM format as the 18-byte WAVEFORMATEX record of RIFF files and of the sound
// library's header form, all fields little-endian in that order.
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint32_t avgBytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;
};

WaveFormat WaveFormatFromBytes(const uint8_t* bytes);
void WaveFormatToBytes(const WaveFormat& format, uint8_t* bytes);

// A decoder that gives a sound its PCM format and its PCM bytes, read through a storage
// file (streamed sounds) or from a block in memory (static sounds).
class WaveFile_t {
 public:
  WaveFile_t();
  virtual ~WaveFile_t();
  WaveFile_t(const WaveFile_t&) = delete;
  WaveFile_t& operator=(const WaveFile_t&) = delete;

  // Takes the file over and reads its format. A file of another kind raises errSnd_e
  // "Bad file format"; the file is closed then.
  virtual void Open(FileDescr_t* file) = 0;
  // Opens a block in memory without copying it; the block must outlive the wave.
  void OpenMemory(const void* data, uint32_t size);
  virtual int Read(void* buffer, uint32_t bytes, uint32_t* count) = 0;
  // The PCM byte count of the whole wave.
  virtual uint32_t DataSize() = 0;
  virtual int LengthMs() = 0;
  // The next read starts at the first sample again.
  virtual void Rewind() = 0;

  const WaveFormat& Format() const { return format_; }

 protected:
  // A free-standing memory file over the block, owned by the wave until it is closed.
  FileDescr_t* WrapMemory(const void* data, uint32_t size);
  // Closes a source the wave took over, and forgets it. A close that fails loses nothing,
  // since waves only read.
  void CloseSource(FileDescr_t*& source) noexcept;

  WaveFormat format_;

 private:
  // Memory files made by WrapMemory and not yet closed: the new one, and while a wave is
  // opened again, the one it replaces.
  std::vector<std::unique_ptr<FileDescr_t>> memorySources_;
};

}  // namespace Sound
