/*
 * Decodes Ogg Vorbis data into 16-bit PCM with vorbisfile, which fetches its bytes through
 * callbacks from a storage file. Open has to succeed before there is anything to read; it also
 * fills in the wave format that describes the output. A non-null source_ marks an open stream.
 * After a decoding error damaged_ keeps further reads at zero frames until a successful Rewind or
 * a new Open.
 */
#include "audio/WaveOggFile.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <algorithm>
#include <climits>
#include <cstring>
#include <vorbis/vorbisfile.h>

#include "audio/SoundErrors.h"
#include "lib/Errors.h"

namespace Sound {

namespace {

// This is both the word size passed to ov_read and the factor in each frame size, so it must agree
// with the 16 bits per sample set in Open.
constexpr int kBytesPerSample = 2;
constexpr int kLittleEndian = 0;
constexpr int kSigned = 1;

}  // namespace

// The callbacks get the wave as their data source and read through its source file.
// Nothing may be thrown through the decoder's C code: a storage failure reads as the end
// of the data, or a failed seek.
size_t WaveOggFile_t::ReadCallback(void* buffer, size_t size, size_t count, void* wave) {
  FileDescr_t* source = static_cast<WaveOggFile_t*>(wave)->source_;
  if (!source || size == 0) return 0;
  const size_t wanted = std::min<size_t>(size * count, UINT32_MAX);
  uint32_t got = 0;
  try {
    source->Read(buffer, static_cast<uint32_t>(wanted), &got);
  } catch (const err_e&) {
    return 0;
  }
  // Counts whole elements as fread does: 10 bytes got with a size of 4 answer 2.
  return got / size;
}

int WaveOggFile_t::SeekCallback(void* wave, int64_t offset, int whence) {
  FileDescr_t* source = static_cast<WaveOggFile_t*>(wave)->source_;
  // The values 0, 1 and 2 are the C library's start, current and end origins, and go to the
  // storage file unchanged.
  if (!source || whence < 0 || whence > 2) return -1;
  try {
    // Storage files are addressed in 32 bits.
    source->Seek(whence, static_cast<int32_t>(static_cast<uint32_t>(offset)), nullptr);
  } catch (const err_e&) {
    return -1;
  }
  return 0;
}

int WaveOggFile_t::CloseCallback(void* wave) {
  auto* self = static_cast<WaveOggFile_t*>(wave);
  self->CloseSource(self->source_);
  return 0;
}

long WaveOggFile_t::TellCallback(void* wave) {
  FileDescr_t* source = static_cast<WaveOggFile_t*>(wave)->source_;
  if (!source) return -1;
  uint32_t position = 0;
  try {
    // Moving by 0 from the current position leaves the file where it is and reports that position.
    source->Seek(1, 0, &position);
  } catch (const err_e&) {
    return -1;
  }
  return static_cast<long>(position);
}

WaveOggFile_t::WaveOggFile_t() : decoder_(std::make_unique<OggVorbis_File>()) {}

WaveOggFile_t::~WaveOggFile_t() { Clear(); }

// format_ is not reset here, so it goes on describing the last file opened; the channel count of 0
// is what makes Read return nothing.
void WaveOggFile_t::Clear() {
  if (source_) ov_clear(decoder_.get());
  // The decoder closed the source through its close callback.
  CloseSource(source_);
  channels_ = 0;
  samplesPerSecond_ = 0;
  damaged_ = false;
}

void WaveOggFile_t::Open(FileDescr_t* file) {
  Clear();
  // Has to be set before ov_open_callbacks, which already reads the stream's headers through the
  // callbacks.
  source_ = file;
  const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
  if (!file || ov_open_callbacks(this, decoder_.get(), nullptr, 0, callbacks) < 0) {
    // A stream vorbisfile refused is left for its opener to close.
    CloseSource(source_);
    throw errSnd_e(kSndErrBadFileFormat);
  }
  const vorbis_info* info = ov_info(decoder_.get(), -1);
  if (!info) {
    Clear();
    throw errSnd_e(kSndErrBadFileFormat);
  }
  channels_ = info->channels;
  samplesPerSecond_ = info->rate;
  format_.formatTag = kWaveFormatPcm;
  format_.channels = static_cast<uint16_t>(channels_);
  format_.samplesPerSecond = static_cast<uint32_t>(samplesPerSecond_);
  // For 44,100 Hz stereo this is 2 * 44100 * 2 = 176,400 bytes a second, with a block of 4 bytes.
  format_.avgBytesPerSecond = static_cast<uint32_t>(channels_ * samplesPerSecond_ * kBytesPerSample);
  format_.blockAlign = static_cast<uint16_t>(channels_ * kBytesPerSample);
  format_.bitsPerSample = 16;
  format_.extraSize = kWaveFormatBytes;
}

int WaveOggFile_t::Read(void* buffer, uint32_t bytes, uint32_t* count) {
  // A byte count is rounded down to whole frames: 10 bytes of stereo give at most 2 frames and a
  // count of 8. Without an open file frameBytes is 0, and the test below avoids dividing by it.
  // The return value is in frames, not bytes.
  const uint32_t frameBytes = static_cast<uint32_t>(channels_) * kBytesPerSample;
  const uint32_t frames = frameBytes > 0 ? ReadFrames(bytes / frameBytes, buffer) : 0;
  if (count) *count = frames * frameBytes;
  return static_cast<int>(frames);
}

uint32_t WaveOggFile_t::ReadFrames(uint32_t frames, void* buffer) {
  if (!source_ || channels_ <= 0 || damaged_) return 0;
  const uint32_t frameBytes = static_cast<uint32_t>(channels_) * kBytesPerSample;
  auto* out = static_cast<char*>(buffer);
  uint32_t done = 0;
  while (done < frames) {
    // ov_read takes its length as an int, so the request is capped at the largest whole number of
    // frames that fits, 2,147,483,644 bytes for stereo.
    const uint64_t wanted = std::min<uint64_t>(uint64_t{frames - done} * frameBytes, INT_MAX / frameBytes * frameBytes);
    int bitstream = 0;
    const long got =
        ov_read(decoder_.get(), out, static_cast<int>(wanted), kLittleEndian, kBytesPerSample, kSigned, &bitstream);
    // ov_read may deliver less than asked, hence the loop; 0 is the end of the stream and a
    // negative value an error. If 600 of 1000 frames were decoded before an error, those 600 are
    // still returned and the next call gives 0.
    if (got < 0) damaged_ = true;
    if (got <= 0) break;
    const auto whole = static_cast<uint32_t>(got) / frameBytes;
    done += whole;
    out += size_t{whole} * frameBytes;
  }
  return done;
}

uint32_t WaveOggFile_t::DataSize() {
  if (!source_) return 0;
  // The total is in frames, or negative when vorbisfile can't tell, which reads as 0 here. For
  // example, 441,000 stereo frames make 1,764,000 bytes.
  const ogg_int64_t frames = ov_pcm_total(decoder_.get(), -1);
  if (frames <= 0) return 0;
  return static_cast<uint32_t>(
      std::min<uint64_t>(static_cast<uint64_t>(frames) * channels_ * kBytesPerSample, UINT32_MAX));
}

int WaveOggFile_t::LengthMs() {
  if (!source_) return 0;
  const double seconds = ov_time_total(decoder_.get(), -1);
  // Written as a negation so that a NaN is turned away along with zero and the negative error
  // codes. The limit is applied before the cast because converting an out-of-range double to int
  // is undefined.
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::min(seconds * 1000.0, static_cast<double>(INT_MAX)));
}

void WaveOggFile_t::Rewind() {
  // Only a seek that worked lifts the damaged state; after a failed one, reads stay stopped.
  if (source_ && ov_pcm_seek(decoder_.get(), 0) == 0) damaged_ = false;
}

}  // namespace Sound
