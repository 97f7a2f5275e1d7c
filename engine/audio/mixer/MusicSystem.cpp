#include "engine/audio/mixer/MusicSystem.h"

#include <algorithm>
#include <vector>

#include "engine/audio/mixer/MusicFeed.h"
#include "platform/ThreadName.h"

namespace Lumo {

namespace {

// A ring holds about a second of a stream in this many segments; the feeder hears of
// each one the mixer finishes and writes it over. A wake of the thread costs the processor
// about as much as decoding a few hundredths of a second of music, so the feeder is woken
// four times a second for a quarter second each rather than more often for less: three
// quarters of a second still lie ahead of the mixer when it is woken, far longer than the
// feeder takes to get its turn.
constexpr uint32_t kRingSegments = 4;
constexpr uint32_t kMinSegmentFrames = 64;
// The feeder also looks round this often when no segment has passed: longer than a
// segment, so that it adds no wake while a stream plays, and within half a ring, so that a
// segment whose news went astray is still written over long before the mixer gets to it.
constexpr uint32_t kFeederPollMs = 500;

}  // namespace

std::unique_ptr<MusicSystem> MusicSystem::Create(std::shared_ptr<SoundMixer> mixer) {
  if (!mixer) return nullptr;
  return std::unique_ptr<MusicSystem>(new MusicSystem(std::move(mixer)));
}

MusicSystem::MusicSystem(std::shared_ptr<SoundMixer> mixer)
    : mixer_(std::move(mixer)), feed_(std::make_shared<MusicFeed>()) {
  feeder_ = std::thread([this] {
    Platform::NameThisThread("MusicFeeder");
    Feed();
  });
}

MusicSystem::~MusicSystem() {
  {
    std::lock_guard guard(feed_->mutex);
    feed_->quit = true;
  }
  feed_->wake.Set();
  feeder_.join();
}

std::unique_ptr<MusicStream> MusicSystem::OpenFile(const std::string& path) { return OpenSource(OpenMusicFile(path)); }

std::unique_ptr<MusicStream> MusicSystem::OpenSample(MusicSample sample) {
  if (!sample.bytes || !sample.format.IsPlayable()) return nullptr;
  return OpenSource(OpenMusicSample(std::move(sample)));
}

std::unique_ptr<MusicStream> MusicSystem::OpenSource(std::unique_ptr<MusicSource> source) {
  if (!source) return nullptr;
  const SoundFormat format = source->Format();
  const uint32_t segmentFrames = std::max(format.samplesPerSecond / kRingSegments, kMinSegmentFrames);
  const uint32_t segmentBytes = segmentFrames * format.BlockAlign();
  auto ring = mixer_->CreateBuffer({format, segmentBytes * kRingSegments});
  if (!ring) return nullptr;
  auto passed = std::make_shared<SoundEvent>();
  std::vector<SoundNotification> notifications;
  for (uint32_t segment = 0; segment < kRingSegments; ++segment) {
    notifications.push_back({segment * segmentBytes, passed});
  }
  if (!ring->SetNotifications(std::move(notifications))) return nullptr;

  std::unique_ptr<MusicStream> stream(new MusicStream(feed_, std::move(source), std::move(ring), std::move(passed)));
  std::lock_guard guard(feed_->mutex);
  stream->ApplyVolume();
  feed_->streams.push_back(stream.get());
  return stream;
}

void MusicSystem::SetGlobalVolume(int percent) {
  std::lock_guard guard(feed_->mutex);
  feed_->globalVolume = std::clamp(percent, 0, 100);
  for (MusicStream* stream : feed_->streams) stream->ApplyVolume();
}

uint64_t MusicSystem::FeederWakes() const {
  std::lock_guard guard(feed_->mutex);
  return feed_->feederWakes;
}

void MusicSystem::Feed() {
  // The events are held here while the feeder waits, so a stream closed meanwhile leaves
  // nothing dangling.
  std::vector<std::shared_ptr<SoundEvent>> held;
  std::vector<SoundEvent*> waitList;
  std::unique_lock lock(feed_->mutex);
  while (!feed_->quit) {
    held.clear();
    waitList.assign(1, &feed_->wake);
    for (MusicStream* stream : feed_->streams) {
      stream->Refill();
      if (!stream->IsPlaying()) continue;
      held.push_back(stream->PassedEvent());
      waitList.push_back(held.back().get());
    }
    lock.unlock();
    SoundEvent::WaitAny(waitList, kFeederPollMs);
    feed_->wake.Reset();
    lock.lock();
    ++feed_->feederWakes;
  }
}

}  // namespace Lumo
