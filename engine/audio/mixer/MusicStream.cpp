#include "engine/audio/mixer/MusicStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/mixer/MusicFeed.h"

namespace Lumo {

namespace {

constexpr int32_t kSilentVolume = -10000;
// How far the mixer may have mixed ahead of the clock: the sound device takes its samples in
// periods of a few tens of milliseconds, each mixed whole when the period begins.
constexpr int kMixerLeadMs = 100;

// The library's volumes are linear; the mixer's are hundredths of a decibel.
int32_t HundredthsDbOf(int streamPercent, int globalPercent) {
  const double gain = streamPercent / 100.0 * (globalPercent / 100.0);
  if (gain <= 0.0) return kSilentVolume;
  return std::max(kSilentVolume, static_cast<int32_t>(std::lround(2000.0 * std::log10(gain))));
}

}  // namespace

MusicStream::MusicStream(std::shared_ptr<MusicFeed> feed, std::unique_ptr<MusicSource> source,
                         std::unique_ptr<SoundBuffer> ring, std::shared_ptr<SoundEvent> passed)
    : feed_(std::move(feed)),
      source_(std::move(source)),
      ring_(std::move(ring)),
      passed_(std::move(passed)),
      ringBytes_(ring_->Size()) {}

MusicStream::~MusicStream() {
  std::lock_guard guard(feed_->mutex);
  std::erase(feed_->streams, this);
  ring_->Stop();
}

const SoundFormat& MusicStream::Format() const { return source_->Format(); }

bool MusicStream::Play(bool restart) {
  std::lock_guard guard(feed_->mutex);
  Account();
  if (restart || ended_) {
    if (!source_->SeekFrame(0)) return false;
    Prime();
  } else if (!primed_) {
    Prime();
  } else if (state_ == MusicActivity::kPlaying) {
    return true;
  }
  if (!ring_->Play(true)) return false;
  state_ = MusicActivity::kPlaying;
  feed_->wake.Set();
  return true;
}

void MusicStream::Stop() {
  std::lock_guard guard(feed_->mutex);
  Account();
  ring_->Stop();
  state_ = MusicActivity::kStopped;
}

void MusicStream::Pause() {
  std::lock_guard guard(feed_->mutex);
  Account();
  if (state_ != MusicActivity::kPlaying) return;
  ring_->Stop();
  state_ = MusicActivity::kPaused;
}

MusicActivity MusicStream::Activity() {
  std::lock_guard guard(feed_->mutex);
  Account();
  return state_;
}

std::optional<int> MusicStream::MillisecondsSurelyLeft() {
  std::lock_guard guard(feed_->mutex);
  Account();
  if (state_ != MusicActivity::kPlaying || looping_) return std::nullopt;
  const uint64_t bytesPerSecond = uint64_t{Format().samplesPerSecond} * Format().BlockAlign();
  if (bytesPerSecond == 0) return 0;
  return std::max<int>(0, static_cast<int>(BytesAhead() * 1000 / bytesPerSecond) - kMixerLeadMs);
}

uint64_t MusicStream::BufferedBytes() {
  std::lock_guard guard(feed_->mutex);
  Account();
  return BytesAhead();
}

uint64_t MusicStream::BytesAhead() const {
  const uint64_t end = dataEnd_.value_or(written_);
  return end > played_ ? end - played_ : 0;
}

void MusicStream::SetLooping(bool looping) {
  std::lock_guard guard(feed_->mutex);
  looping_ = looping;
}

bool MusicStream::SetPosition(uint64_t bytes) {
  std::lock_guard guard(feed_->mutex);
  Account();
  if (!source_->SeekFrame(bytes / Format().BlockAlign())) return false;
  Prime();
  if (state_ == MusicActivity::kPlaying) ring_->Play(true);
  return true;
}

void MusicStream::SetVolume(int percent) {
  std::lock_guard guard(feed_->mutex);
  volume_ = std::clamp(percent, 0, 100);
  ApplyVolume();
}

void MusicStream::ApplyVolume() { ring_->SetVolume(HundredthsDbOf(volume_, feed_->globalVolume)); }

void MusicStream::Account() {
  if (state_ != MusicActivity::kPlaying) return;
  const uint32_t cursor = ring_->PlayCursor();
  const uint32_t consumed = (cursor + ringBytes_ - lastCursor_) % ringBytes_;
  lastCursor_ = cursor;
  played_ += consumed;
  pending_ += consumed;
  if (dataEnd_ && played_ >= *dataEnd_) {
    ring_->Stop();
    state_ = MusicActivity::kStopped;
    ended_ = true;
  }
}

void MusicStream::Refill() {
  // Only the feeder takes the news of a passed segment: a caller's look at the stream in
  // between would leave the feeder asleep with that segment still to write over. Reset
  // before the cursor is read, so a segment passed after the reading sets it again.
  passed_->Reset();
  Account();
  if (state_ != MusicActivity::kPlaying || pending_ == 0) return;
  FillRing(writeOffset_, pending_);
  writeOffset_ = (writeOffset_ + pending_) % ringBytes_;
  pending_ = 0;
}

void MusicStream::Prime() {
  ring_->Stop();
  ring_->SetPlayCursor(0);
  written_ = 0;
  played_ = 0;
  dataEnd_.reset();
  lastCursor_ = 0;
  writeOffset_ = 0;
  pending_ = 0;
  ended_ = false;
  FillRing(0, ringBytes_);
  primed_ = true;
}

void MusicStream::FillRing(uint32_t offset, uint32_t bytes) {
  SoundBufferLock region = ring_->Lock(offset, bytes);
  if (!region) return;
  Produce(region.Part1(), region.Size1());
  if (region.Part2()) Produce(region.Part2(), region.Size2());
  ring_->Unlock(region);
}

void MusicStream::Produce(uint8_t* out, uint32_t bytes) {
  uint32_t done = 0;
  bool rewound = false;  // a source that gives nothing right after a rewind has nothing to loop
  while (done < bytes && !dataEnd_) {
    const uint32_t got = source_->Read(out + done, bytes - done);
    done += got;
    written_ += got;
    if (got > 0) {
      rewound = false;
    } else if (looping_ && !rewound && source_->SeekFrame(source_->LoopStartFrame())) {
      rewound = true;
    } else {
      dataEnd_ = written_;
    }
  }
  std::memset(out + done, Format().bitsPerSample == 8 ? 0x80 : 0x00, bytes - done);
  written_ += bytes - done;
}

}  // namespace Lumo
