#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/mixer/Sound3D.h"
#include "engine/audio/mixer/SoundEvent.h"

namespace Lumo {

class SoundMixer;
struct SoundVoice;

// Integer PCM as a buffer holds it: 8-bit samples unsigned, 16-bit signed little-endian,
// one or two channels interleaved.
struct SoundFormat {
  uint16_t channels = 2;
  uint32_t samplesPerSecond = 44100;
  uint16_t bitsPerSample = 16;

  uint32_t BlockAlign() const { return channels * (bitsPerSample / 8u); }
  bool IsPlayable() const;
};

struct SoundBufferDesc {
  SoundFormat format;
  uint32_t bytes = 0;
  bool is3D = false;               // placed by 3-D parameters instead of a pan
  bool muteAtMaxDistance = false;  // a 3-D buffer falls silent beyond its maximum distance
};

// Status bits, with DirectSound's values.
enum SoundStatus : uint32_t {
  kSoundPlaying = 0x1,
  kSoundLooping = 0x4,
};

// A notification position: the event is set when the play cursor passes the byte at that
// offset, or, at kNotifyAtStop, whenever the buffer stops (an explicit stop included).
struct SoundNotification {
  static constexpr uint32_t kNotifyAtStop = UINT32_MAX;

  uint32_t offset = 0;
  std::shared_ptr<SoundEvent> event;
};

// A region of a buffer handed out for writing. A region that runs past the buffer's end
// continues at its start as a second part. It starts with the buffer's current bytes, and
// what is written reaches the buffer when the region is unlocked.
class SoundBufferLock {
 public:
  explicit operator bool() const { return owner_ != nullptr; }
  uint8_t* Part1() { return bytes_.data(); }
  uint32_t Size1() const { return size1_; }
  uint8_t* Part2() { return size2_ > 0 ? bytes_.data() + size1_ : nullptr; }
  uint32_t Size2() const { return size2_; }

 private:
  friend class SoundBuffer;

  const SoundVoice* owner_ = nullptr;
  std::vector<uint8_t> bytes_;
  uint32_t offset_ = 0;
  uint32_t size1_ = 0;
  uint32_t size2_ = 0;
};

// One sound buffer of a mixer: PCM bytes with a play cursor, played once or looping at
// its own volume (hundredths of a decibel, -10000 silent to 0 full), pan (hundredths of a
// decibel taken off the other side, -10000 to 10000) and frequency (100 to 200000 Hz, 0
// for the format's own). Duplicates share the bytes, which live as long as any of them.
// Every operation is safe from any thread; a refused one answers false and changes
// nothing. A buffer may outlive its mixer's device; it falls silent then. A new volume, pan
// or 3-D placement is reported at once and reached by the mix over the mixer's release.
class SoundBuffer {
 public:
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  const SoundFormat& Format() const;
  uint32_t Size() const;
  bool Is3D() const;

  // A region of 1 to Size() bytes starting below Size(); an empty lock when refused.
  SoundBufferLock Lock(uint32_t offset, uint32_t bytes);
  // Writes the region's bytes into the buffer; false for a lock of another buffer.
  bool Unlock(SoundBufferLock& lock);

  // Plays from the cursor. A buffer played once stops at its end with the cursor back at 0.
  // Played from where it stopped while that stop's fade-out still sounds, it rises in under
  // the fade-out over the same frames rather than adding its wave to it.
  bool Play(bool looping);
  // Stops where the cursor is; the stop notifications are set when it was playing. What it
  // would have played next fades out of the mix over the mixer's release.
  bool Stop();
  uint32_t Status() const;
  uint32_t PlayCursor() const;  // bytes
  bool SetPlayCursor(uint32_t offset);

  bool SetVolume(int32_t hundredthsDb);
  int32_t Volume() const;
  // Refused on a 3-D buffer, which the listener pans.
  bool SetPan(int32_t hundredthsDb);
  int32_t Pan() const;
  bool SetFrequency(uint32_t samplesPerSecond);
  uint32_t Frequency() const;  // the frequency in use, never 0

  // Replaces the notification positions; refused while playing or for an offset at or
  // beyond Size() (other than kNotifyAtStop).
  bool SetNotifications(std::vector<SoundNotification> notifications);

  // 3-D placement, refused on a buffer made without 3-D. The block is taken whole or not
  // at all; each single setter checks its own value (the minimum distance also against the
  // maximum, and the other way round).
  bool Set3DParameters(const Sound3DParameters& parameters);
  bool Get3DParameters(Sound3DParameters& parameters) const;
  bool Set3DPosition(const SoundVector& position);
  bool Set3DVelocity(const SoundVector& velocity);
  bool SetMinDistance(float distance);
  bool SetMaxDistance(float distance);
  bool Set3DMode(uint32_t mode);
  bool SetConeAngles(uint32_t inside, uint32_t outside);
  bool SetConeOrientation(const SoundVector& orientation);
  bool SetConeOutsideVolume(int32_t hundredthsDb);

 private:
  friend class SoundMixer;
  SoundBuffer(std::shared_ptr<SoundMixer> mixer, std::unique_ptr<SoundVoice> voice);

  // Edits a copy of the 3-D block with `change`; when the buffer is 3-D and the change
  // accepts, the copy replaces the block and the buffer is placed again.
  template <typename Change>
  bool Change3D(Change change);

  std::shared_ptr<SoundMixer> mixer_;
  std::unique_ptr<SoundVoice> voice_;
};

}  // namespace Lumo
