/*
 * Turns Vorbis data from a ByteSource into whole PCM frames. vorbisfile calls back into the source
 * for bytes, seeks and positions, and FileByteSource adapts a File to that interface. Open records
 * the channels and rate, and ReadFrames compares each decoded block with them. Once ended_ is set,
 * ReadFrames returns 0 until SeekFrame succeeds.
 */
#include "platform/OggDecoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>

namespace Platform {

namespace {

constexpr int kLittleEndian = 0;
constexpr int kSixteenBits = 2;
constexpr int kSigned = 1;
constexpr File::Origin kOrigins[] = {File::Origin::kStart, File::Origin::kCurrent, File::Origin::kEnd};

size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  if (size == 0) return 0;
  // vorbisfile counts whole elements, the source counts bytes.
  return static_cast<ByteSource*>(source)->Read(buffer, size * count) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  // Keeps the index within kOrigins, whose order follows SEEK_SET, SEEK_CUR and SEEK_END (0, 1,
  // 2).
  if (whence < 0 || whence > 2) return -1;
  return static_cast<ByteSource*>(source)->Seek(offset, kOrigins[whence]) ? 0 : -1;
}

long TellCallback(void* source) {
  const auto position = static_cast<ByteSource*>(source)->Tell();
  return position ? static_cast<long>(*position) : -1;
}

}  // namespace

std::size_t FileByteSource::Read(void* buffer, std::size_t bytes) {
  const int64_t got = file_.Read(buffer, bytes);
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool FileByteSource::Seek(std::int64_t offset, File::Origin origin) { return file_.Seek(offset, origin).has_value(); }

std::optional<std::int64_t> FileByteSource::Tell() {
  // Seeking by 0 from the current place leaves the file where it is and reports the position.
  const auto position = file_.Seek(0, File::Origin::kCurrent);
  if (!position) return std::nullopt;
  return static_cast<std::int64_t>(*position);
}

OggDecoder::OggDecoder() : decoder_(std::make_unique<OggVorbis_File>()) {}

OggDecoder::~OggDecoder() {
  if (opened_) ov_clear(decoder_.get());
}

std::unique_ptr<OggDecoder> OggDecoder::Open(ByteSource& source, Gaps gaps) {
  std::unique_ptr<OggDecoder> decoder(new OggDecoder());
  decoder->gaps_ = gaps;
  // No close callback: the source stays the caller's.
  const ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
  // vorbisfile clears what a refused stream left itself.
  if (ov_open_callbacks(&source, decoder->decoder_.get(), nullptr, 0, callbacks) < 0) return nullptr;
  // Set before the checks below, so that a stream they refuse is cleared when the decoder goes out
  // of scope.
  decoder->opened_ = true;
  const vorbis_info* info = ov_info(decoder->decoder_.get(), -1);
  if (!info || info->channels < 1 || info->rate <= 0) return nullptr;
  decoder->channels_ = info->channels;
  decoder->rate_ = info->rate;
  return decoder;
}

uint32_t OggDecoder::ReadFrames(void* out, uint32_t frames) {
  const uint64_t frameBytes = static_cast<uint64_t>(channels_) * kSixteenBits;
  const uint64_t wanted = uint64_t{frames} * frameBytes;
  auto* bytes = static_cast<char*>(out);
  uint64_t done = 0;
  while (!ended_ && wanted - done >= frameBytes) {
    // ov_read takes its length as an int, so the cap is the largest whole number of frames that
    // fits one: 2147483644 bytes with 4-byte frames.
    const uint64_t ask = std::min<uint64_t>(wanted - done, INT_MAX / frameBytes * frameBytes);
    int section = 0;
    const long got = ov_read(decoder_.get(), bytes + done, static_cast<int>(ask), kLittleEndian, kSixteenBits,
                             kSigned, &section);
    // With Gaps::kEnd a hole goes on to the next test, where, being negative, it ends the stream.
    if (got == OV_HOLE && gaps_ == Gaps::kPassOver) continue;
    if (got <= 0) {
      ended_ = got < 0;
      break;
    }
    const vorbis_info* info = ov_info(decoder_.get(), section);
    // Leaves before done grows, so a block in another format may lie in the buffer but is not
    // counted.
    if (!info || info->channels != channels_ || info->rate != rate_) {
      ended_ = true;
      break;
    }
    done += static_cast<uint64_t>(got);
  }
  return static_cast<uint32_t>(done / frameBytes);
}

bool OggDecoder::SeekFrame(uint64_t frame) {
  if (frame > static_cast<uint64_t>(INT64_MAX) || ov_pcm_seek(decoder_.get(), static_cast<ogg_int64_t>(frame)) != 0) {
    return false;
  }
  // Reached only after a successful seek; a failed one leaves an ended stream ended.
  ended_ = false;
  return true;
}

uint64_t OggDecoder::TotalFrames() {
  // The result is negative when the length is unknown, as for a stream that cannot seek, and
  // becomes 0.
  const ogg_int64_t frames = ov_pcm_total(decoder_.get(), -1);
  return frames > 0 ? static_cast<uint64_t>(frames) : 0;
}

double OggDecoder::TotalSeconds() {
  const double seconds = ov_time_total(decoder_.get(), -1);
  return seconds > 0 ? seconds : 0;
}

}  // namespace Platform
