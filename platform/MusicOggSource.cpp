/*
 * Wraps a File in three callbacks through which vorbisfile pulls compressed bytes, and hands out
 * interleaved PCM. Open has to succeed before anything can be read: it opens the decoder, then
 * fixes the format that Read holds each decoded block to. Read and SeekFrame share ended_, which a
 * decoding error or a format change sets and a successful seek clears.
 */
#include "platform/MusicOggSource.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <algorithm>
#include <climits>
#include <vorbis/vorbisfile.h>

namespace Platform {

namespace {

constexpr int kLittleEndian = 0;
constexpr int kSixteenBits = 2;
constexpr int kSigned = 1;

}  // namespace

size_t MusicOggSource::ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  if (size == 0) return 0;
  // The file counts bytes while vorbisfile expects whole elements; a negative result, like the
  // end, becomes 0.
  const int64_t got = static_cast<MusicOggSource*>(source)->file_->Read(buffer, size * count);
  return got > 0 ? static_cast<size_t>(got) / size : 0;
}

int MusicOggSource::SeekCallback(void* source, int64_t offset, int whence) {
  // Indexed by whence: SEEK_SET is 0, SEEK_CUR 1 and SEEK_END 2.
  static constexpr File::Origin kOrigins[] = {File::Origin::kStart, File::Origin::kCurrent, File::Origin::kEnd};
  if (whence < 0 || whence > 2) return -1;
  return static_cast<MusicOggSource*>(source)->file_->Seek(offset, kOrigins[whence]) ? 0 : -1;
}

long MusicOggSource::TellCallback(void* source) {
  const auto position = static_cast<MusicOggSource*>(source)->file_->Seek(0, File::Origin::kCurrent);
  return position ? static_cast<long>(*position) : -1;
}

MusicOggSource::MusicOggSource(std::unique_ptr<File> file)
    : file_(std::move(file)), decoder_(std::make_unique<OggVorbis_File>()) {}

MusicOggSource::~MusicOggSource() {
  if (opened_) ov_clear(decoder_.get());
}

std::unique_ptr<MusicOggSource> MusicOggSource::Open(std::unique_ptr<File> file) {
  if (!file) return nullptr;
  std::unique_ptr<MusicOggSource> source(new MusicOggSource(std::move(file)));
  // The file stays ours: the callbacks have no close, so vorbisfile never closes it.
  const ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
  if (ov_open_callbacks(source.get(), source->decoder_.get(), nullptr, 0, callbacks) < 0) return nullptr;
  // Set before the format checks, so that a stream refused by them is still cleared by the
  // destructor.
  source->opened_ = true;
  const vorbis_info* info = ov_info(source->decoder_.get(), -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || info->rate > INT_MAX) return nullptr;
  source->format_ = {static_cast<uint16_t>(info->channels), static_cast<uint32_t>(info->rate), 16};
  if (!source->format_.IsPlayable()) return nullptr;
  return source;
}

uint32_t MusicOggSource::Read(uint8_t* out, uint32_t bytes) {
  const uint32_t frameBytes = format_.BlockAlign();
  // Cuts the request to whole frames: with 4-byte frames, 10 bytes become 8.
  const uint32_t wanted = bytes - bytes % frameBytes;
  uint32_t done = 0;
  while (!ended_ && done < wanted) {
    int section = 0;
    const long got = ov_read(decoder_.get(), reinterpret_cast<char*>(out + done),
                             static_cast<int>(std::min<uint32_t>(wanted - done, INT_MAX)), kLittleEndian, kSixteenBits,
                             kSigned, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got <= 0) {
      // Only an error sets ended_ here; after a plain end (0) a later Read asks the decoder again.
      ended_ = got < 0;
      break;
    }
    // The block just decoded is checked before it is counted, so bytes of another format are left
    // out of the returned total.
    const vorbis_info* info = ov_info(decoder_.get(), section);
    if (!info || info->channels != format_.channels || info->rate != static_cast<long>(format_.samplesPerSecond)) {
      ended_ = true;
      break;
    }
    done += static_cast<uint32_t>(got);
  }
  return done - done % frameBytes;
}

bool MusicOggSource::SeekFrame(uint64_t frame) {
  // A larger frame number would turn negative in the signed cast.
  if (frame > static_cast<uint64_t>(INT64_MAX) || ov_pcm_seek(decoder_.get(), static_cast<ogg_int64_t>(frame)) != 0) {
    return false;
  }
  ended_ = false;
  return true;
}

}  // namespace Platform
