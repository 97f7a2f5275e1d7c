/*
 * Decodes Ogg data to 16-bit PCM for the sound classes. Reads pass from the decoder through a byte
 * source to the file the wave took over, with storage errors turned into plain results on the way.
 * Open sets up this chain and fills in the format; the other calls give zero or do nothing while
 * no decoder is open.
 */
#include "engine/audio/WaveOggFile.h"

#include <algorithm>
#include <climits>

#include "engine/audio/SoundErrors.h"
#include "lib/Errors.h"

namespace Sound {

namespace {

constexpr int kBytesPerSample = 2;

// A storage file as the decoder reads it. Nothing may be thrown through the decoder's C
// code: a storage failure reads as the end of the data, or a failed seek.
class StgFileBytes : public Platform::ByteSource {
 public:
  explicit StgFileBytes(FileDescr_t& file) : file_(file) {}

  std::size_t Read(void* buffer, std::size_t bytes) override {
    uint32_t got = 0;
    try {
      file_.Read(buffer, static_cast<uint32_t>(std::min<std::size_t>(bytes, UINT32_MAX)), &got);
    } catch (const err_e&) {
      return 0;
    }
    return got;
  }

  bool Seek(std::int64_t offset, Platform::File::Origin origin) override {
    try {
      // Storage files are addressed in 32 bits.
      file_.Seek(static_cast<int>(origin), static_cast<int32_t>(static_cast<uint32_t>(offset)), nullptr);
    } catch (const err_e&) {
      return false;
    }
    return true;
  }

  std::optional<std::int64_t> Tell() override {
    uint32_t position = 0;
    try {
      // A move by nothing from the current position, made only to learn that position.
      file_.Seek(1, 0, &position);
    } catch (const err_e&) {
      return std::nullopt;
    }
    return position;
  }

 private:
  FileDescr_t& file_;
};

}  // namespace

WaveOggFile_t::WaveOggFile_t() = default;

WaveOggFile_t::~WaveOggFile_t() { Clear(); }

void WaveOggFile_t::Clear() {
  // The decoder reads through bytes_, and bytes_ refers to the file, so they go in that order,
  // users first.
  decoder_.reset();
  bytes_.reset();
  CloseSource(source_);
}

void WaveOggFile_t::Open(FileDescr_t* file) {
  Clear();
  // Stored before decoding is tried, so that the Clear on failure closes the file. A null file
  // ends in the same error.
  source_ = file;
  if (file) {
    bytes_ = std::make_unique<StgFileBytes>(*file);
    decoder_ = Platform::OggDecoder::Open(*bytes_, Platform::OggDecoder::Gaps::kEnd);
  }
  if (!decoder_) {
    Clear();
    throw errSnd_e(kSndErrBadFileFormat);
  }
  const int channels = decoder_->Channels();
  const long samplesPerSecond = decoder_->Rate();
  format_.formatTag = kWaveFormatPcm;
  format_.channels = static_cast<uint16_t>(channels);
  format_.samplesPerSecond = static_cast<uint32_t>(samplesPerSecond);
  format_.avgBytesPerSecond = static_cast<uint32_t>(channels * samplesPerSecond * kBytesPerSample);
  format_.blockAlign = static_cast<uint16_t>(channels * kBytesPerSample);
  format_.bitsPerSample = 16;
  format_.extraSize = kWaveFormatBytes;
}

int WaveOggFile_t::Read(void* buffer, uint32_t bytes, uint32_t* count) {
  const uint32_t frameBytes = decoder_ ? static_cast<uint32_t>(decoder_->Channels()) * kBytesPerSample : 0;
  // Only whole frames are read: 4099 bytes asked of a stereo wave give at most 1024 frames, and
  // count is 4096. The zero test also guards the division when no decoder is open.
  const uint32_t frames = frameBytes > 0 ? ReadFrames(bytes / frameBytes, buffer) : 0;
  if (count) *count = frames * frameBytes;
  return static_cast<int>(frames);
}

uint32_t WaveOggFile_t::ReadFrames(uint32_t frames, void* buffer) {
  return decoder_ ? decoder_->ReadFrames(buffer, frames) : 0;
}

uint32_t WaveOggFile_t::DataSize() {
  if (!decoder_) return 0;
  // Multiplied in 64 bits and then capped: 1073741824 stereo frames make 4294967296 bytes, which
  // would wrap to 0 in 32 bits.
  const uint64_t bytes = decoder_->TotalFrames() * static_cast<uint64_t>(decoder_->Channels()) * kBytesPerSample;
  return static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
}

int WaveOggFile_t::LengthMs() {
  if (!decoder_) return 0;
  // Capped while still a double, since converting a value too large for an int is undefined.
  return static_cast<int>(std::min(decoder_->TotalSeconds() * 1000.0, static_cast<double>(INT_MAX)));
}

void WaveOggFile_t::Rewind() {
  if (decoder_) decoder_->SeekFrame(0);
}

}  // namespace Sound
