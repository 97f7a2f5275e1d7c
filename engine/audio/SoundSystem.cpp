#include "engine/audio/SoundSystem.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/audio/SoundDescr.h"
#include "engine/audio/SoundErrors.h"
#include "lib/Errors.h"
#include "platform/ThreadName.h"

namespace Sound {

namespace {

constexpr uint32_t kTickPeriodMs = 20;
constexpr int kQuitIndex = 0;
constexpr int kWakeIndex = 1;

// Where the library's listener stays: far below the scene, facing into the screen.
Lumo::SoundListener LibraryListener() {
  Lumo::SoundListener listener;
  listener.position = {0, -10000, 0};
  listener.front = {0, 0, -1};
  listener.top = {0, 1, 0};
  return listener;
}

}  // namespace

SoundSystem::SoundSystem(Lumo::Clock& clock, std::shared_ptr<Lumo::SoundMixer> headlessMixer)
    : clock_(clock), headlessMixer_(std::move(headlessMixer)), mixer_(headlessMixer_) {
  waitEvents_ = {&quit_, &wake_};
  waitOwners_ = {nullptr, nullptr};
}

SoundSystem::~SoundSystem() { Stop(); }

void SoundSystem::Start(int channels, int samplesPerSecond, int bitsPerSample) {
  Stop();
  const bool representable = channels > 0 && channels <= UINT16_MAX && samplesPerSecond > 0 && bitsPerSample > 0 &&
                             bitsPerSample <= UINT16_MAX;
  const Lumo::SoundFormat format{static_cast<uint16_t>(channels), static_cast<uint32_t>(samplesPerSecond),
                                     static_cast<uint16_t>(bitsPerSample)};
  if (!representable || !format.IsPlayable()) throw errSnd_e(kSndErrPrimaryBufferFormat);
  if (headlessMixer_) {
    mixer_ = headlessMixer_;
  } else {
    auto mixer = Lumo::SoundMixer::Create(format.samplesPerSecond);
    device_ = Platform::SoundDevice::Open(mixer);
    // Without an output the system runs on without a device and makes no sounds.
    if (device_) mixer_ = std::move(mixer);
  }
  if (mixer_) mixer_->SetListener(LibraryListener());
  // Last, so that a start that failed before leaves no thread to wait for.
  worker_ = std::thread([this] {
    Platform::NameThisThread("SoundWorker");
    RunWorker();
  });
}

void SoundSystem::Stop() {
  if (worker_.joinable()) {
    quit_.Set();
    worker_.join();
    quit_.Reset();
  }
  {
    std::lock_guard guard(lock_);
    sounds_.clear();
  }
  waitEvents_.resize(2);
  waitOwners_.resize(2);
  device_.reset();
  mixer_.reset();
}

Sound_t* SoundSystem::FindSound(int id) {
  for (const auto& sound : sounds_) {
    if (sound->Id() == id) return sound.get();
  }
  return nullptr;
}

Sound_t* SoundSystem::Append(std::unique_ptr<Sound_t> sound) {
  std::lock_guard guard(lock_);
  sounds_.push_back(std::move(sound));
  return sounds_.back().get();
}

void SoundSystem::PlaySound(int id, unsigned fadeInMs) {
  std::lock_guard guard(lock_);
  Sound_t* sound = FindSound(id);
  if (!sound) return;
  sound->Play(fadeInMs);
  Wake();
}

void SoundSystem::StopSound(int id, unsigned fadeMs, bool deleteWhenStopped) {
  std::lock_guard guard(lock_);
  Sound_t* sound = FindSound(id);
  if (!sound) return;
  if (deleteWhenStopped) sound->MarkDeleteWhenStopped();
  fadeMs == 0 ? sound->Stop() : sound->FadeOut(fadeMs);
}

bool SoundSystem::IsSoundPlaying(int id) {
  std::lock_guard guard(lock_);
  const Sound_t* sound = FindSound(id);
  return sound && sound->IsPlaying();
}

void SoundSystem::StopGroup(int group, unsigned fadeMs) {
  std::lock_guard guard(lock_);
  for (const auto& sound : sounds_) {
    sound->MarkDeleteWhenStopped();
    const bool inGroup = sound->Group() == group || (group == kGroupAllButWorld && sound->Group() != kGroupWorld);
    if (!inGroup) continue;
    fadeMs == 0 ? sound->Stop() : sound->FadeOut(fadeMs);
  }
}

void SoundSystem::SetGroupAttenuation(int group, int32_t attenuation) {
  std::lock_guard guard(lock_);
  for (const auto& sound : sounds_) {
    if (sound->Group() == group) sound->SetGroupAttenuation(attenuation, true);
  }
}

size_t SoundSystem::SoundCount() {
  std::lock_guard guard(lock_);
  return sounds_.size();
}

void SoundSystem::FinishStream(Sound_t& sound) {
  sound.FireEndCallback();
  sound.MarkStopped();
  Wake();
}

void SoundSystem::RunWorker() {
  // Milliseconds of the clock wrap at 2^32: a tick is compared by its signed distance.
  const auto msUntil = [](uint32_t tick, uint32_t now) { return static_cast<int32_t>(tick - now); };
  uint32_t nextTick = clock_.Now();  // the first tick comes at once
  // The timer runs only while a sound fades, so that a silent or steady sound list costs no
  // wake-ups. Its ticks keep the phase they had from the start: a fade that begins while it
  // rests takes its first step at the next tick of that grid, as it would have had the timer
  // run all along.
  bool ticking = true;
  for (;;) {
    const uint32_t timeout =
        ticking ? static_cast<uint32_t>(std::max(msUntil(nextTick, clock_.Now()), 0)) : Lumo::SoundEvent::kWaitForever;
    const int index = Lumo::SoundEvent::WaitAny(waitEvents_, timeout);
    if (index == kQuitIndex) break;
    if (index == kWakeIndex) {
      RebuildWaitList();
      const std::optional<uint32_t> fadeBegan = TakeFadeStart();
      if (!ticking && fadeBegan && AnyFading()) {
        ticking = true;
        // The ticks up to the fade's start had nothing to step; one that came since is due.
        if (msUntil(nextTick, *fadeBegan) <= 0)
          nextTick += ((*fadeBegan - nextTick) / kTickPeriodMs + 1) * kTickPeriodMs;
      }
      continue;
    }
    // The timer ranks before the sounds, as the third handle of a wait would.
    const uint32_t now = clock_.Now();
    if (ticking && msUntil(nextTick, now) <= 0) {
      // Ticks missed while the worker was busy come as one, like a periodic timer's.
      while (msUntil(nextTick, now) <= 0) nextTick += kTickPeriodMs;
      if (FadePass()) RebuildWaitList();
      ticking = AnyFading();
      continue;
    }
    if (index >= 0) Notify(*waitOwners_[static_cast<size_t>(index)]);
  }
}

void SoundSystem::RebuildWaitList() {
  std::lock_guard guard(lock_);
  wake_.Reset();
  waitEvents_.resize(2);
  waitOwners_.resize(2);
  for (auto it = sounds_.begin(); it != sounds_.end();) {
    Sound_t& sound = **it;
    if (sound.IsStopped() && sound.DeleteWhenStopped()) {
      it = sounds_.erase(it);
      continue;
    }
    Lumo::SoundEvent* event = sound.NotifyEvent();
    if (event && waitEvents_.size() < 2 + kWatchedSounds) {
      waitEvents_.push_back(event);
      waitOwners_.push_back(&sound);
      if (sound.IsStopped()) event->Reset();
    }
    ++it;
  }
}

bool SoundSystem::FadePass() {
  std::lock_guard guard(lock_);
  for (const auto& sound : sounds_) {
    try {
      if (sound->FadeStep()) return true;
    } catch (const err_e&) {
      Retire(*sound);
      return true;
    }
  }
  return false;
}

void SoundSystem::WakeForFade() {
  std::lock_guard guard(lock_);
  if (!fadeBegan_) fadeBegan_ = clock_.Now();
  Wake();
}

std::optional<uint32_t> SoundSystem::TakeFadeStart() {
  std::lock_guard guard(lock_);
  return std::exchange(fadeBegan_, std::nullopt);
}

bool SoundSystem::AnyFading() {
  std::lock_guard guard(lock_);
  return std::ranges::any_of(sounds_, [](const auto& sound) { return sound->IsFading(); });
}

void SoundSystem::Notify(Sound_t& sound) {
  std::lock_guard guard(lock_);
  try {
    sound.OnNotify();
  } catch (const err_e&) {
    Retire(sound);
  }
}

void SoundSystem::Retire(Sound_t& sound) noexcept {
  sound.MarkDeleteWhenStopped();
  try {
    sound.Stop();
  } catch (const err_e&) {
    // Stop marks the sound stopped before it reports a refusal.
  }
}

}  // namespace Sound
