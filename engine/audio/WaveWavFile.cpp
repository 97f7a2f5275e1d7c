/*
 * Finds the format and the PCM of a wave, in a file or in a memory block, and serves the PCM
 * through bounded reads. Open and InitFromHeader both close the previous source, set the format,
 * size and start of the data, and end in SeekToData. Read depends on that: its position is an
 * absolute offset in the source, from which the start of the data is taken to get the bytes
 * consumed.
 */
#include "engine/audio/WaveWavFile.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/audio/SoundErrors.h"
#include "lib/Errors.h"

namespace Sound {

namespace {

constexpr uint32_t kChunkHeaderBytes = 8;
constexpr uint32_t kMinFormatChunkBytes = 14;

uint32_t LittleEndian32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// A short read counts as a failure, so callers never parse a partly filled buffer.
bool ReadExactly(FileDescr_t* file, void* buffer, uint32_t length) {
  uint32_t count = 0;
  file->Read(buffer, length, &count);
  return count == length;
}

// The RIFF walk itself; storage errors pass out of it.
bool WalkRiffChunks(FileDescr_t* file, WaveFormat& format, uint32_t& dataSize, uint32_t& dataStart) {
  const uint32_t fileSize = file->Size();
  uint32_t position = 0;
  // The walk starts where the file stands now, and position then follows each read by hand.
  file->Seek(1, 0, &position);

  uint8_t riff[12];
  if (!ReadExactly(file, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return false;
  }
  position += sizeof riff;

  bool haveFormat = false;
  bool haveData = false;
  for (;;) {
    uint8_t header[kChunkHeaderBytes];
    if (!ReadExactly(file, header, sizeof header)) return false;
    position += kChunkHeaderBytes;
    // Held at 0 when the position is beyond the reported size, where the subtraction would wrap.
    const uint32_t remaining = fileSize > position ? fileSize - position : 0;
    uint32_t chunkSize = LittleEndian32(header + 4);

    if (!haveFormat && std::memcmp(header, "fmt ", 4) == 0) {
      if (chunkSize < kMinFormatChunkBytes || chunkSize > remaining) return false;
      // Zeroed first, so a format chunk of 16 bytes leaves the last two of the 18 at 0.
      uint8_t record[kWaveFormatBytes] = {};
      const uint32_t taken = std::min(chunkSize, kWaveFormatBytes);
      if (!ReadExactly(file, record, taken)) return false;
      format = WaveFormatFromBytes(record);
      if (format.formatTag == kWaveFormatPcm) format.extraSize = kWaveFormatBytes;
      haveFormat = true;
      if (haveData) return true;
      // Only the unread rest is left to skip: of a 40-byte chunk 18 bytes are taken and 22 remain.
      position += taken;
      chunkSize -= taken;
    } else if (!haveData && std::memcmp(header, "data", 4) == 0) {
      // A file cut short keeps the data it has.
      chunkSize = std::min(chunkSize, remaining);
      dataSize = chunkSize;
      dataStart = position;
      haveData = true;
      // Without a format yet, the walk goes on past the data to look for one.
      if (haveFormat) return true;
    } else if (chunkSize > remaining) {
      return false;
    }

    // Skips the rest of the chunk and its pad byte; a pad byte missing at the very end of
    // the file only ends the search.
    const uint32_t padded = chunkSize + (chunkSize & 1u);
    // Added in 64 bits so the sum cannot wrap before it is limited to the file size. At the end of
    // the file the next header read fails and ends the walk.
    const uint32_t target = std::min<uint64_t>(uint64_t{position} + padded, fileSize);
    file->Seek(0, static_cast<int32_t>(target), nullptr);
    position = target;
  }
}

}  // namespace

// A null file and any exception thrown during the walk both come out as false. The outputs may be
// partly written by then, so they count only on true.
bool ReadRiffWave(FileDescr_t* file, WaveFormat& format, uint32_t& dataSize, uint32_t& dataStart) {
  try {
    return file && WalkRiffChunks(file, format, dataSize, dataStart);
  } catch (...) {
    return false;
  }
}

void WriteWaveHeaderForm(const WaveFormat& format, uint32_t pcmBytes, uint8_t* header) {
  WaveFormatToBytes(format, header);
  // Lowest byte first, right behind the format record: 1000 bytes of PCM are stored as E8 03 00 00
  // in hex.
  for (int i = 0; i < 4; ++i) header[kWaveFormatBytes + i] = static_cast<uint8_t>(pcmBytes >> (8 * i));
}

WaveWavFile_t::~WaveWavFile_t() { CloseSource(source_); }

// Takes over the file: a rejected one is closed here before the error is raised, an accepted one
// by a later close or the destructor.
void WaveWavFile_t::Open(FileDescr_t* file) {
  CloseSource(source_);
  WaveFormat format;
  uint32_t dataSize = 0;
  uint32_t dataStart = 0;
  if (!ReadRiffWave(file, format, dataSize, dataStart)) {
    CloseSource(file);
    throw errSnd_e(kSndErrBadFileFormat);
  }
  format_ = format;
  dataSize_ = dataSize;
  dataStart_ = dataStart;
  source_ = file;
  // The data chunk may have come before the format; reading starts at the data anyway.
  SeekToData();
}

int WaveWavFile_t::InitFromHeader(const void* data, uint32_t size) {
  CloseSource(source_);
  if (!data || size < kWaveHeaderFormBytes) throw errSnd_e(kSndErrBadFileFormat);
  const auto* bytes = static_cast<const uint8_t*>(data);
  format_ = WaveFormatFromBytes(bytes);
  // The size check above keeps this subtraction from wrapping. A block of 122 bytes that claims
  // 500 bytes of PCM counts 100.
  dataSize_ = std::min(LittleEndian32(bytes + kWaveFormatBytes), size - kWaveHeaderFormBytes);
  dataStart_ = kWaveHeaderFormBytes;
  source_ = WrapMemory(data, size);
  SeekToData();
  return kWaveHeaderFormBytes;
}

int WaveWavFile_t::Read(void* buffer, uint32_t bytes, uint32_t* count) {
  if (!source_) throw errSnd_e(kSndErrBadInitialization);
  if (count) *count = 0;
  const uint32_t consumed = readPosition_ - dataStart_;
  // Stops at the end of the data, so chunks behind it are not played as sound. With 100 bytes of
  // data from offset 44 and the position at 124, 20 are left, and a request for 64 gets 20.
  const uint32_t left = consumed < dataSize_ ? dataSize_ - consumed : 0;
  const uint32_t wanted = std::min(bytes, left);
  if (wanted == 0) return 0;
  uint32_t got = 0;
  source_->Read(buffer, wanted, &got);
  // Advances by what arrived, not by what was asked, so a short read keeps the position in step
  // with the source.
  readPosition_ += got;
  if (count) *count = got;
  return static_cast<int>(got);
}

int WaveWavFile_t::LengthMs() {
  // Avoids a division by zero. Otherwise 176400 bytes at 88200 per second give 2000 ms.
  if (format_.avgBytesPerSecond == 0) return 0;
  // In 64 bits: a wave of a few megabytes would overflow 32.
  return static_cast<int>(std::min<uint64_t>(uint64_t{dataSize_} * 1000 / format_.avgBytesPerSecond, INT_MAX));
}

void WaveWavFile_t::Rewind() {
  // A start of 0 means no wave was ever set up, as the PCM always lies behind some header;
  // rewinding then does nothing.
  if (dataStart_ == 0) return;
  if (!source_) throw errSnd_e(kSndErrBadInitialization);
  SeekToData();
}

// Needs a source. Both positions move together, since Read works out what is left from
// readPosition_ alone.
void WaveWavFile_t::SeekToData() {
  source_->Seek(0, static_cast<int32_t>(dataStart_), nullptr);
  readPosition_ = dataStart_;
}

}  // namespace Sound
