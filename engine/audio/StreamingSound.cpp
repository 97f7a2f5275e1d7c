/*
 * Keeps a looping ring buffer supplied from a wave and works out when the last delivered byte has
 * been heard. Each segment notification leads to OnNotify, which fills the segment at the write
 * offset, adds the cursor's advance to the played bytes, and then either ends the stream or moves
 * the offset on. Rewind puts the wave, the counters and the cursor back together, since the end
 * test compares them.
 */
#include "engine/audio/StreamingSound.h"

#include "engine/audio/SoundErrors.h"
#include "engine/audio/SoundSystem.h"
#include "lib/Errors.h"

namespace Sound {

StreamingSound_t::StreamingSound_t(SoundSystem& system, Parts parts, uint32_t segmentBytes)
    : Sound_t(system, std::move(parts)), segmentBytes_(segmentBytes) {}

void StreamingSound_t::Play(unsigned fadeInMs) {
  if (!buffer_->SetPlayCursor(0)) throw errSnd_e(kSndErrSettingCurrentPosition);
  StartPlaying(fadeInMs, true);
}

void StreamingSound_t::Rewind() {
  lastPlayCursor_ = 0;
  playedBytes_ = 0;
  writeOffset_ = 0;
  exhausted_ = false;
  RewindWave();
  if (!buffer_->SetPlayCursor(0)) throw errSnd_e(kSndErrSettingCurrentPosition);
}

bool StreamingSound_t::OnNotify() {
  event_->Reset();
  Lumo::SoundBufferLock segment = buffer_->Lock(writeOffset_, segmentBytes_);
  // A second part would mean that the segment wraps round the ring's end, while FillSegment writes
  // one unbroken block.
  if (!segment || segment.Size2() != 0) throw errSnd_e(kSndErrLockingBuffer);
  FillSegment(segment.Part1());
  buffer_->Unlock(segment);

  const uint32_t cursor = buffer_->PlayCursor();
  // A cursor behind the last one has wrapped: in a ring of 705600 bytes, going from 700000 to
  // 10000 adds 705600 - 700000 + 10000 = 15600.
  playedBytes_ += cursor >= lastPlayCursor_ ? cursor - lastPlayCursor_ : buffer_->Size() - lastPlayCursor_ + cursor;
  lastPlayCursor_ = cursor;

  // Counting what the wave delivered, not what its header claims, ends a stream whose
  // file promises more than it holds instead of playing silence for ever.
  if (exhausted_ && playedBytes_ >= WaveBytesRead()) {
    buffer_->Stop();
    Rewind();
    event_->Reset();
    system_.FinishStream(*this);
    return false;
  }
  writeOffset_ = (writeOffset_ + segmentBytes_) % buffer_->Size();
  return false;
}

void StreamingSound_t::FillSegment(uint8_t* segment) {
  if (exhausted_) {
    FillSilence(segment, segmentBytes_);
    return;
  }
  uint32_t filled = 0;
  try {
    filled = ReadWave(segment, segmentBytes_);
  } catch (const err_e&) {
    throw errSnd_e(kSndErrReadingFile);
  }
  // A short read ends a wave that does not loop; a looping one starts over until the segment is
  // full.
  while (filled < segmentBytes_) {
    if (!loop_) {
      exhausted_ = true;
      break;
    }
    uint32_t more = 0;
    try {
      RewindWave();
    } catch (const err_e&) {
      throw errSnd_e(kSndErrResettingFile);
    }
    try {
      more = ReadWave(segment + filled, segmentBytes_ - filled);
    } catch (const err_e&) {
      throw errSnd_e(kSndErrReadingBuffer);
    }
    // A looping wave with nothing in it gives silence rather than a loop without end.
    if (more == 0) break;
    filled += more;
  }
  FillSilence(segment + filled, segmentBytes_ - filled);
}

}  // namespace Sound
