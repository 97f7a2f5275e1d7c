#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/mixer/SoundBuffer.h"

namespace Lumo {

// Where a music stream's samples come from: a file decoded while it plays, or a whole
// sample in memory. Frames are PCM as a sound buffer holds them (8-bit unsigned or 16-bit
// signed, one or two channels).
class MusicSource {
 public:
  virtual ~MusicSource() = default;

  virtual const SoundFormat& Format() const = 0;
  // Fills up to `bytes` (rounded down to whole frames) from the current position: the
  // bytes written, 0 at the end or after a decoding error.
  virtual uint32_t Read(uint8_t* out, uint32_t bytes) = 0;
  // Moves to a frame; false when it lies past the end or the source cannot get there.
  virtual bool SeekFrame(uint64_t frame) = 0;
  // Where a looping stream goes on from after its last frame.
  virtual uint64_t LoopStartFrame() const { return 0; }
};

// Whole PCM in memory, shared by every stream that plays it. A looping stream of it goes
// back to `loopStartFrame` at the end (an intro played once, then the rest in a loop).
struct MusicSample {
  SoundFormat format;
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  uint64_t loopStartFrame = 0;
};

// A decoder chosen by the file's contents: Ogg Vorbis or RIFF WAVE PCM, of one or two
// channels. Null for anything else (MP3, tracker modules) and for a file that does not
// open or whose header is broken.
std::unique_ptr<MusicSource> OpenMusicFile(const std::string& path);

std::unique_ptr<MusicSource> OpenMusicSample(MusicSample sample);

// A music file decoded whole; nothing when it gives no stream, or more than a sound
// buffer can hold.
std::optional<MusicSample> DecodeMusicFile(const std::string& path);

}  // namespace Lumo
