#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/mixer/GainGlide.h"
#include "engine/audio/mixer/Sound3D.h"
#include "engine/audio/mixer/SoundBuffer.h"
#include "engine/audio/mixer/SoundEvent.h"
#include "platform/SoundDevice.h"

namespace Lumo {

// The software mixer that plays sound buffers: every playing buffer, resampled to the
// output rate, at its volume and pan (or its 3-D placement from the listener), summed,
// times the master gain, clipped to full scale. A sound device pulls the mix from its audio
// thread; headless, whoever holds the mixer calls Render, so tests mix into memory.
// Everything is safe from any thread. Rendering runs no code of the buffers' users: it only
// sets the notification events that their threads wait for.
// Nothing the mix hears changes in one sample: a wave that steps from one level to another is
// heard as a click. A buffer stopped while it plays (asked to, or freed) is silent and still at
// once for its users, but what it would have played next fades out of the mix over a few
// milliseconds; a change of a buffer's volume, pan or 3-D placement, of the listener or of the
// master gain reaches its new level over the same few milliseconds, though the buffer or the
// mixer reports the new value at once.
class SoundMixer final : public Platform::SoundDeviceFeed, public std::enable_shared_from_this<SoundMixer> {
 public:
  static constexpr uint32_t kDefaultOutputRate = 44100;
  // How long a stopped buffer takes to fade out, and a gain to reach its new level: short
  // enough that nobody hears a fade.
  static constexpr uint32_t kReleaseMs = 4;

  static std::shared_ptr<SoundMixer> Create(uint32_t outputRate = kDefaultOutputRate);
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  uint32_t OutputRate() const override { return outputRate_; }
  // How many output frames a stopped buffer takes to fade out, and a gain to reach its new
  // level: once this many have been mixed, the mix is as if the change had always been.
  uint32_t ReleaseFrames() const { return releaseFrames_; }

  // A stopped buffer full of silence with its cursor at 0, volume 0, pan 0 and the
  // format's frequency; null for a format it cannot play or a size outside one frame to
  // 256 MiB.
  std::unique_ptr<SoundBuffer> CreateBuffer(const SoundBufferDesc& desc);
  // A stopped buffer on the same bytes with the original's volume, pan, frequency and 3-D
  // block, its cursor at 0 and no notifications.
  std::unique_ptr<SoundBuffer> Duplicate(const SoundBuffer& original);

  void SetListener(const SoundListener& listener);
  SoundListener Listener() const;
  // A linear factor on the whole mix, 0 to 1.
  void SetMasterGain(float gain);
  // The gain last set.
  float MasterGain() const;

  // Mixes the next frames into interleaved stereo floats in -1 .. 1, advancing every
  // playing buffer, then sets the events of the notifications passed on the way.
  void Render(float* stereo, uint32_t frames) override;

 private:
  friend class SoundBuffer;
  explicit SoundMixer(uint32_t outputRate);

  // The caller holds mutex_. Stop notifications go to `signals`.
  void MixVoice(SoundVoice& voice, float* stereo, uint32_t frames, std::vector<std::shared_ptr<SoundEvent>>& signals);
  // The caller holds mutex_. Times the mix by the master gain, on its way to the last one set,
  // and clips it.
  void ApplyMasterGain(float* stereo, uint32_t frames);
  // The caller holds mutex_ and stops a playing voice: what it would play next, fading to
  // zero from the gain it was heard at, is added to the release.
  void Release(SoundVoice& voice);
  // The caller holds mutex_ and plays a voice that was not playing.
  void BeginPlay(SoundVoice& voice);
  // Sets the gains a voice glides to from its volume and pan or 3-D placement.
  void UpdateGains(SoundVoice& voice) const;
  void UpdateStep(SoundVoice& voice) const;

  const uint32_t outputRate_;
  mutable std::mutex mutex_;  // every voice, the listener and the master gain
  std::vector<SoundVoice*> voices_;
  SoundListener listener_;
  const uint32_t releaseFrames_;
  const FadeCurve fade_;  // along which stops fade out and gains glide, releaseFrames_ long
  GainGlide masterGain_;  // the same on both sides
  // The fade-outs of stopped voices, summed: a ring of releaseFrames_ stereo frames whose
  // next frame to play is at releaseHead_; what is played is zero again.
  std::vector<float> release_;
  std::vector<float> releaseScratch_;  // one voice's fade-out, before it joins the ring
  uint32_t releaseHead_ = 0;
  uint64_t framesMixed_ = 0;

  std::mutex renderMutex_;  // one Render at a time, which owns renderSignals_
  std::vector<std::shared_ptr<SoundEvent>> renderSignals_;
};

}  // namespace Lumo
