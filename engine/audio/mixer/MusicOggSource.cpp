/*
 * Opens a Vorbis decoder over a file and converts between the byte counts of a music source and
 * the decoder's frames.
 */
#include "engine/audio/mixer/MusicOggSource.h"

#include <climits>

namespace Lumo {

std::unique_ptr<MusicOggSource> MusicOggSource::Open(std::unique_ptr<Platform::File> file) {
  if (!file) return nullptr;
  std::unique_ptr<MusicOggSource> source(new MusicOggSource(std::move(file)));
  // The decoder reads through bytes_, a member of the source, so the source has to exist first.
  source->decoder_ = Platform::OggDecoder::Open(source->bytes_);
  if (!source->decoder_) return nullptr;
  const int channels = source->decoder_->Channels();
  const long rate = source->decoder_->Rate();
  if (channels > 2 || rate > INT_MAX) return nullptr;
  source->format_ = {static_cast<uint16_t>(channels), static_cast<uint32_t>(rate), 16};
  if (!source->format_.IsPlayable()) return nullptr;
  return source;
}

uint32_t MusicOggSource::Read(uint8_t* out, uint32_t bytes) {
  const uint32_t frameBytes = format_.BlockAlign();
  // Rounds down to whole frames: 4099 bytes of 16-bit stereo ask for 1024 frames, or 4096 bytes.
  return decoder_->ReadFrames(out, bytes / frameBytes) * frameBytes;
}

bool MusicOggSource::SeekFrame(uint64_t frame) { return decoder_->SeekFrame(frame); }

}  // namespace Lumo
