/*
 * Plays one wave from a buffer that the constructor fills whole, so playing reads nothing more
 * from the wave. Play starts the buffer, with a fade-in if asked; after that the sound is driven
 * from outside, by OnNotify when its event is signalled and by FadeStep while a fade runs. A
 * one-shot's notification and the end of a fade-out both lead to Stop, which fires the end
 * callback and wakes the system. The fade fields are shared by both directions, so a new fade
 * replaces the running one.
 */
#include "engine/audio/Sound.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/audio/SoundErrors.h"
#include "engine/audio/SoundModel.h"
#include "engine/audio/SoundSystem.h"
#include "lib/Errors.h"

namespace Sound {

namespace {

constexpr uint32_t kFadeTickMs = 20;

// Sounds are named by ids from one counter for the whole process; 0 names none.
int NextSoundId() {
  static std::atomic<int> lastId{0};
  return ++lastId;
}

}  // namespace

Sound_t::Sound_t(SoundSystem& system, Parts parts)
    : system_(system),
      data_(std::move(parts.data)),
      wave_(std::move(parts.wave)),
      buffer_(std::move(parts.buffer)),
      event_(std::move(parts.event)),
      loop_(parts.loop),
      deleteWhenStopped_(parts.deleteWhenStopped),
      group_(parts.group),
      id_(NextSoundId()) {
  FillBuffer(loop_);
  buffer_->SetPlayCursor(0);
}

Sound_t::~Sound_t() {
  // The event is shared and may outlive the sound, so no signal is left set on it.
  if (event_) event_->Reset();
}

// The sum can leave the device range: -3000 with an attenuation of -7000 gives -10000, held at
// -9000.
int32_t Sound_t::DeviceVolume() const { return std::clamp(volume_ + groupAttenuation_, kFloorVolume, kFullVolume); }

void Sound_t::Play(unsigned fadeInMs) { StartPlaying(fadeInMs, loop_); }

void Sound_t::StartPlaying(unsigned fadeInMs, bool looping) {
  // A sound played again is no longer one that has ended.
  stopped_ = false;
  if (fadeInMs > 0) {
    // At least one step, since a fade shorter than a tick would otherwise divide by 0 below.
    fadeSteps_ = std::max(fadeInMs / kFadeTickMs, 1u);
    fadeCount_ = 0;
    fadeVolume_ = kFloorVolume;
    // Whole-number division drops the rest: 140 ms up to volume 0 makes 7 steps of 1285, which end
    // at -5.
    fadeStep_ = (DeviceVolume() - kFloorVolume) / static_cast<int32_t>(fadeSteps_);
    fading_ = true;
    stopAtFadeEnd_ = false;
    // Set before the buffer starts, so nothing is heard at the old volume first.
    buffer_->SetVolume(kFloorVolume);
    system_.WakeForFade();
  } else {
    buffer_->SetVolume(DeviceVolume());
  }
  if (!buffer_->Play(looping)) throw errSnd_e(kSndErrPlayingSound);
}

void Sound_t::Stop() {
  const bool stopped = buffer_->Stop();
  // Stopping a playing buffer signals its stop position; that is no news for the worker.
  if (event_) event_->Reset();
  FireEndCallback();
  stopped_ = true;
  system_.Wake();
  // Thrown last, so the callback, the mark and the wake happen even when the buffer fails to stop.
  if (!stopped) throw errSnd_e(kSndErrStoppingSound);
}

void Sound_t::Rewind() { SetPositionMs(0); }

void Sound_t::SetPositionMs(unsigned ms) {
  // The product needs 64 bits: 60000 ms at 176400 bytes a second is 10584000000 before the
  // division.
  const auto offset = static_cast<uint32_t>(uint64_t{ms} * wave_->Format().avgBytesPerSecond / 1000);
  if (!buffer_->SetPlayCursor(offset)) throw errSnd_e(kSndErrSettingCurrentPosition);
}

bool Sound_t::OnNotify() {
  event_->Reset();
  // A looping sound just clears the signal; a one-shot is also rewound, so its next Play starts at
  // the beginning.
  if (!loop_) {
    Stop();
    Rewind();
  }
  return false;
}

void Sound_t::FireEndCallback() {
  if (!endCallback_) return;
  // Taken out and cleared before the call, so a callback that stops the sound again is not fired
  // twice, and one it sets anew is kept.
  const EndCallback callback = std::move(endCallback_);
  endCallback_ = nullptr;
  callback(id_);
}

void Sound_t::FadeOut(unsigned fadeMs) {
  fadeSteps_ = std::max(fadeMs / kFadeTickMs, 1u);
  fadeCount_ = 0;
  // Starting from the buffer's own volume lets a fade-out take over from an unfinished fade-in
  // without a jump.
  fadeVolume_ = buffer_->Volume();
  fadeStep_ = (kFloorVolume - fadeVolume_) / static_cast<int32_t>(fadeSteps_);
  fading_ = true;
  stopAtFadeEnd_ = true;
  system_.WakeForFade();
}

bool Sound_t::FadeStep() {
  if (!fading_) return false;
  ++fadeCount_;
  fadeVolume_ += fadeStep_;
  buffer_->SetVolume(fadeVolume_);
  // The count ends the fade, not the volume reached, so a rounded step cannot prolong it.
  if (fadeCount_ < fadeSteps_) return false;
  fading_ = false;
  if (!stopAtFadeEnd_) return false;
  Stop();
  return true;
}

void Sound_t::SetVolume(int32_t volume, bool apply) {
  volume_ = volume;
  if (apply) buffer_->SetVolume(DeviceVolume());
}

void Sound_t::SetGroupAttenuation(int32_t attenuation, bool apply) {
  groupAttenuation_ = attenuation;
  if (!apply) return;
  // A fade-in gives way to the new level at once; a fade-out goes on to silence.
  if (fading_ && fadeStep_ > 0) fading_ = false;
  if (!fading_) buffer_->SetVolume(DeviceVolume());
}

bool Sound_t::IsPlaying() const { return (buffer_->Status() & Lumo::kSoundPlaying) != 0; }

Lumo::SoundBuffer& Sound_t::Get3DBuffer() {
  if (!buffer_->Is3D()) throw errSnd_e(kSndErrQueryingInterface);
  return *buffer_;
}

void Sound_t::PlaceByModel(ISoundModel& model, const Lumo::SoundVector& position,
                           const Lumo::SoundVector& coneOrientation) {
  Lumo::SoundBuffer& buffer = Get3DBuffer();
  const Math::Matrix4 world = model.WorldMatrix();
  buffer.Set3DPosition(Math::TransformPoint(position, world));
  buffer.SetConeOrientation(Math::TransformDirection(world, coneOrientation));
  model.OnPlaced();
}

void Sound_t::FillBuffer(bool repeat) {
  const uint32_t size = buffer_->Size();
  Lumo::SoundBufferLock lock = buffer_->Lock(0, size);
  if (!lock) throw errSnd_e(kSndErrLockingBuffer);
  uint8_t* bytes = lock.Part1();
  RewindWave();
  uint32_t filled = ReadWave(bytes, size);
  // An empty wave repeats to nothing: it leaves silence too.
  while (repeat && filled > 0 && filled < size) {
    RewindWave();
    const uint32_t more = ReadWave(bytes + filled, size - filled);
    if (more == 0) break;
    filled += more;
  }
  FillSilence(bytes + filled, size - filled);
  buffer_->Unlock(lock);
}

uint32_t Sound_t::ReadWave(uint8_t* into, uint32_t bytes) {
  uint32_t total = 0;
  // A read may return less than was asked for; only a count of 0 ends the wave.
  while (total < bytes) {
    uint32_t count = 0;
    wave_->Read(into + total, bytes - total, &count);
    if (count == 0) break;
    total += count;
  }
  waveBytesRead_ += total;
  return total;
}

void Sound_t::RewindWave() {
  wave_->Rewind();
  waveBytesRead_ = 0;
}

void Sound_t::FillSilence(uint8_t* bytes, uint32_t count) const {
  // 8-bit samples are unsigned, so their silence is the midpoint 0x80, not 0.
  std::memset(bytes, buffer_->Format().bitsPerSample == 8 ? 0x80 : 0x00, count);
}

}  // namespace Sound
