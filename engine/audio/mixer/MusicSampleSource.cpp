/*
 * Serves a shared block of PCM by copying whole frames from a position that never passes endByte_.
 */
#include "engine/audio/mixer/MusicSampleSource.h"

#include <algorithm>
#include <cstring>

namespace Lumo {

MusicSampleSource::MusicSampleSource(MusicSample sample) : sample_(std::move(sample)) {
  // At least 1, so an empty format cannot cause a division by zero.
  const uint32_t align = std::max(sample_.format.BlockAlign(), 1u);
  const size_t size = sample_.bytes ? sample_.bytes->size() : 0;
  // With 4-byte frames, 1003 bytes end at 1000.
  endByte_ = size - size % align;
}

uint32_t MusicSampleSource::Read(uint8_t* out, uint32_t bytes) {
  const uint32_t align = std::max(sample_.format.BlockAlign(), 1u);
  const auto count = static_cast<uint32_t>(std::min<size_t>(bytes - bytes % align, endByte_ - position_));
  if (count == 0) return 0;
  std::memcpy(out, sample_.bytes->data() + position_, count);
  position_ += count;
  return count;
}

bool MusicSampleSource::SeekFrame(uint64_t frame) {
  const uint64_t byte = frame * std::max(sample_.format.BlockAlign(), 1u);
  // The end itself is a valid target; the next read there gives 0.
  if (byte > endByte_) return false;
  position_ = static_cast<size_t>(byte);
  return true;
}

}  // namespace Lumo
