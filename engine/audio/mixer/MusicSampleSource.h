#pragma once

#include "engine/audio/mixer/MusicSource.h"

namespace Lumo {

// Plays a sample held in memory.
class MusicSampleSource : public MusicSource {
 public:
  explicit MusicSampleSource(MusicSample sample);

  const SoundFormat& Format() const override { return sample_.format; }
  uint32_t Read(uint8_t* out, uint32_t bytes) override;
  bool SeekFrame(uint64_t frame) override;
  uint64_t LoopStartFrame() const override { return sample_.loopStartFrame; }

 private:
  MusicSample sample_;
  size_t endByte_;  // the last whole frame's end
  size_t position_ = 0;
};

}  // namespace Lumo
