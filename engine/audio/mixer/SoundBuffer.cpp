/*
 * Gives callers a handle on one voice of the mixer. The playing state, cursor, levels and 3-D
 * block live in the voice and are read and changed under the mixer's mutex, while what is fixed at
 * creation is read without it. Setters check their value, store it in the voice and have the mixer
 * recompute the gains or the step that follow from it. Sample bytes are changed through a copy:
 * Lock takes it out and Unlock writes it back.
 */
#include "engine/audio/mixer/SoundBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/mixer/SoundMixer.h"
#include "engine/audio/mixer/SoundVoice.h"

namespace Lumo {

namespace {

constexpr int32_t kBufferSilentVolume = -10000;
constexpr int32_t kFullPan = 10000;
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 200000;

}  // namespace

SoundBuffer::SoundBuffer(std::shared_ptr<SoundMixer> mixer, std::unique_ptr<SoundVoice> voice)
    : mixer_(std::move(mixer)), voice_(std::move(voice)) {}

// The mixer lists the voice by plain pointer, so the voice is struck from that list under the lock
// before the members are destroyed and the voice is freed.
SoundBuffer::~SoundBuffer() {
  std::lock_guard guard(mixer_->mutex_);
  if (voice_->playing) mixer_->Release(*voice_);
  std::erase(mixer_->voices_, voice_.get());
}

// The format, the size and the 3-D kind never change after creation, so they are read
// without the lock.
const SoundFormat& SoundBuffer::Format() const { return voice_->samples->format; }
uint32_t SoundBuffer::Size() const { return static_cast<uint32_t>(voice_->samples->bytes.size()); }
bool SoundBuffer::Is3D() const { return voice_->is3D; }

SoundBufferLock SoundBuffer::Lock(uint32_t offset, uint32_t bytes) {
  SoundBufferLock lock;
  const uint32_t size = Size();
  // As no more than the whole buffer can be asked for, a region wraps at most once. In a buffer of
  // 1000 bytes, 300 bytes from offset 900 become parts of 100 and 200.
  if (offset >= size || bytes == 0 || bytes > size) return lock;
  lock.offset_ = offset;
  lock.size1_ = std::min(bytes, size - offset);
  lock.size2_ = bytes - lock.size1_;
  lock.bytes_.resize(bytes);

  // The mutex is held just for the copy, not until Unlock, so the mixer keeps running on the old
  // bytes while the caller writes.
  std::lock_guard guard(mixer_->mutex_);
  const uint8_t* data = voice_->samples->bytes.data();
  std::memcpy(lock.bytes_.data(), data + offset, lock.size1_);
  std::memcpy(lock.bytes_.data() + lock.size1_, data, lock.size2_);
  // The owner is what makes the lock test true; the refused return above leaves it null.
  lock.owner_ = voice_.get();
  return lock;
}

bool SoundBuffer::Unlock(SoundBufferLock& lock) {
  // The voice identifies the buffer, so an empty lock is refused, and so is one taken from a
  // duplicate, even though the two share their bytes.
  if (lock.owner_ != voice_.get()) return false;
  {
    std::lock_guard guard(mixer_->mutex_);
    uint8_t* data = voice_->samples->bytes.data();
    std::memcpy(data + lock.offset_, lock.bytes_.data(), lock.size1_);
    std::memcpy(data, lock.bytes_.data() + lock.size1_, lock.size2_);
  }
  // Emptied so that a second Unlock of the same region is refused instead of writing old bytes
  // again.
  lock = SoundBufferLock();
  return true;
}

bool SoundBuffer::Play(bool looping) {
  std::lock_guard guard(mixer_->mutex_);
  // A voice that is already playing is not begun again: Play then changes only whether it loops,
  // and the cursor runs on.
  if (!voice_->playing) mixer_->BeginPlay(*voice_);
  voice_->playing = true;
  voice_->looping = looping;
  return true;
}

bool SoundBuffer::Stop() {
  std::vector<std::shared_ptr<SoundEvent>> stopped;
  {
    std::lock_guard guard(mixer_->mutex_);
    if (voice_->playing) {
      // Copied under the mutex and set after it is released, so that threads woken by an event do
      // not run straight into a mutex still held here. A buffer that was not playing sets nothing.
      stopped = voice_->stopNotifications;
      mixer_->Release(*voice_);
    }
    voice_->playing = false;
  }
  for (const auto& event : stopped) event->Set();
  return true;
}

uint32_t SoundBuffer::Status() const {
  std::lock_guard guard(mixer_->mutex_);
  if (!voice_->playing) return 0;
  return kSoundPlaying | (voice_->looping ? kSoundLooping : 0u);
}

uint32_t SoundBuffer::PlayCursor() const {
  std::lock_guard guard(mixer_->mutex_);
  // The position is fixed point: whole frames in the upper 32 bits, the fraction of a frame in the
  // lower. The fraction is dropped, so the cursor lies on a frame boundary.
  return static_cast<uint32_t>(voice_->position >> 32) * Format().BlockAlign();
}

bool SoundBuffer::SetPlayCursor(uint32_t offset) {
  // Rounded down to a whole frame: with 4-byte frames, offset 7 moves the cursor to frame 1, byte
  // 4.
  const uint32_t frame = offset / Format().BlockAlign();
  std::lock_guard guard(mixer_->mutex_);
  if (frame >= voice_->frameCount) return false;
  voice_->position = uint64_t{frame} << 32;
  return true;
}

bool SoundBuffer::SetVolume(int32_t hundredthsDb) {
  if (hundredthsDb < kBufferSilentVolume || hundredthsDb > 0) return false;
  std::lock_guard guard(mixer_->mutex_);
  voice_->volume = hundredthsDb;
  mixer_->UpdateGains(*voice_);
  return true;
}

int32_t SoundBuffer::Volume() const {
  std::lock_guard guard(mixer_->mutex_);
  return voice_->volume;
}

bool SoundBuffer::SetPan(int32_t hundredthsDb) {
  if (voice_->is3D || hundredthsDb < -kFullPan || hundredthsDb > kFullPan) return false;
  std::lock_guard guard(mixer_->mutex_);
  voice_->pan = hundredthsDb;
  mixer_->UpdateGains(*voice_);
  return true;
}

int32_t SoundBuffer::Pan() const {
  std::lock_guard guard(mixer_->mutex_);
  return voice_->pan;
}

bool SoundBuffer::SetFrequency(uint32_t samplesPerSecond) {
  // 0 passes the range check because it selects the format's own rate, which Frequency() then
  // reports in its place.
  if (samplesPerSecond != 0 && (samplesPerSecond < kMinFrequency || samplesPerSecond > kMaxFrequency)) return false;
  std::lock_guard guard(mixer_->mutex_);
  voice_->frequency = samplesPerSecond;
  mixer_->UpdateStep(*voice_);
  return true;
}

uint32_t SoundBuffer::Frequency() const {
  std::lock_guard guard(mixer_->mutex_);
  return voice_->frequency != 0 ? voice_->frequency : Format().samplesPerSecond;
}

// The whole list is sorted into local vectors before the voice is touched, so one bad entry leaves
// the earlier notifications as they were. An empty list clears them.
bool SoundBuffer::SetNotifications(std::vector<SoundNotification> notifications) {
  std::vector<SoundVoice::PositionNotification> positions;
  std::vector<std::shared_ptr<SoundEvent>> stops;
  for (auto& notification : notifications) {
    if (!notification.event) return false;
    // Tested before the range, because kNotifyAtStop is the largest offset there is and would be
    // refused as beyond the end.
    if (notification.offset == SoundNotification::kNotifyAtStop) {
      stops.push_back(std::move(notification.event));
    } else if (notification.offset < Size()) {
      positions.push_back({notification.offset / Format().BlockAlign(), std::move(notification.event)});
    } else {
      return false;
    }
  }
  // Positions are kept in ascending frame order, with those on the same frame in the order given.
  // The limit applied below cannot upset this, as it only lowers the highest frames to a common
  // value.
  std::stable_sort(positions.begin(), positions.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });

  std::lock_guard guard(mixer_->mutex_);
  if (voice_->playing) return false;
  // A byte of a partial frame at the very end belongs to the last whole frame.
  for (auto& position : positions) position.frame = std::min(position.frame, voice_->frameCount - 1);
  // Example of the limit: 10 bytes of 4-byte frames hold 2 whole frames, so offset 9 first gives
  // frame 2 and is then lowered to frame 1.
  voice_->positionNotifications = std::move(positions);
  voice_->stopNotifications = std::move(stops);
  return true;
}

// The setters below write into the copy first and check afterwards; that works because a refused
// copy is simply dropped. The copy, the check and the store happen under one hold of the mutex, so
// two threads changing different values do not lose each other's edit.
template <typename Change>
bool SoundBuffer::Change3D(Change change) {
  if (!voice_->is3D) return false;
  std::lock_guard guard(mixer_->mutex_);
  Sound3DParameters edited = voice_->placement;
  if (!change(edited)) return false;
  voice_->placement = edited;
  mixer_->UpdateGains(*voice_);
  return true;
}

bool SoundBuffer::Set3DParameters(const Sound3DParameters& parameters) {
  return Change3D([&](Sound3DParameters& p) {
    if (!IsValidSound3DParameters(parameters)) return false;
    p = parameters;
    return true;
  });
}

bool SoundBuffer::Get3DParameters(Sound3DParameters& parameters) const {
  if (!voice_->is3D) return false;
  std::lock_guard guard(mixer_->mutex_);
  parameters = voice_->placement;
  return true;
}

bool SoundBuffer::Set3DPosition(const SoundVector& position) {
  return Change3D([&](Sound3DParameters& p) {
    p.position = position;
    return IsValidSoundVector(position);
  });
}

// The velocity is stored and handed back by Get3DParameters, but PlaceSound3D does not read it.
bool SoundBuffer::Set3DVelocity(const SoundVector& velocity) {
  return Change3D([&](Sound3DParameters& p) {
    p.velocity = velocity;
    return IsValidSoundVector(velocity);
  });
}

// The check uses the maximum in force at this moment, so order matters when both move: to go from
// 1..10 to 20..50, set the maximum first, as a minimum of 20 is refused while the maximum is 10.
bool SoundBuffer::SetMinDistance(float distance) {
  return Change3D([&](Sound3DParameters& p) {
    p.minDistance = distance;
    return IsValidSoundDistance(distance) && distance <= p.maxDistance;
  });
}

bool SoundBuffer::SetMaxDistance(float distance) {
  return Change3D([&](Sound3DParameters& p) {
    p.maxDistance = distance;
    return IsValidSoundDistance(distance) && distance >= p.minDistance;
  });
}

bool SoundBuffer::Set3DMode(uint32_t mode) {
  return Change3D([&](Sound3DParameters& p) {
    p.mode = mode;
    return IsValidSound3DMode(mode);
  });
}

// Both angles are taken in one call, so the pair never has to pass through a state with the inside
// wider than the outside.
bool SoundBuffer::SetConeAngles(uint32_t inside, uint32_t outside) {
  return Change3D([&](Sound3DParameters& p) {
    p.insideConeAngle = inside;
    p.outsideConeAngle = outside;
    return IsValidConeAngles(inside, outside);
  });
}

// The length does not matter, since the cone computation divides by it. A zero vector is accepted
// and turns the cone's attenuation off.
bool SoundBuffer::SetConeOrientation(const SoundVector& orientation) {
  return Change3D([&](Sound3DParameters& p) {
    p.coneOrientation = orientation;
    return IsValidSoundVector(orientation);
  });
}

// Has no effect while the cone keeps its default of 360 degrees, as every direction then lies
// inside it.
bool SoundBuffer::SetConeOutsideVolume(int32_t hundredthsDb) {
  return Change3D([&](Sound3DParameters& p) {
    p.coneOutsideVolume = hundredthsDb;
    return IsValidConeOutsideVolume(hundredthsDb);
  });
}

}  // namespace Lumo
