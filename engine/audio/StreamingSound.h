#pragma once

#include <cstdint>

#include "engine/audio/Sound.h"

namespace Sound {

// A sound streamed from its wave file through a ring of segments: the ring always plays
// looping, and each time the play cursor passes the end of a segment the worker refills
// that segment with the next part of the wave, so the file is read at most seven segments
// ahead of what is heard. A stream that does not loop stops at the first segment end at
// or after the last byte its wave delivered.
class StreamingSound_t : public Sound_t {
 public:
  StreamingSound_t(SoundSystem& system, Parts parts, uint32_t segmentBytes);

  // Plays the ring from its start.
  void Play(unsigned fadeInMs) override;
  // The wave and the counters back to the start; the ring keeps what it holds.
  void Rewind() override;
  // Refills the segment just played and stops the stream once its data has been heard.
  bool OnNotify() override;

 private:
  // The refill of one segment from the wave: looping rewinds it as often as needed, an
  // exhausted wave leaves silence.
  void FillSegment(uint8_t* segment);

  uint32_t lastPlayCursor_ = 0;
  uint32_t playedBytes_ = 0;
  uint32_t segmentBytes_;
  uint32_t writeOffset_ = 0;
  bool exhausted_ = false;
};

}  // namespace Sound
