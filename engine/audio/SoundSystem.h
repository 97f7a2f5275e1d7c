#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/base/Clock.h"
#include "lib/FileDescr.h"
#include "engine/audio/mixer/Sound3D.h"
#include "platform/SoundDevice.h"
#include "engine/audio/mixer/SoundEvent.h"
#include "engine/audio/mixer/SoundMixer.h"

namespace Sound {

class SoundDescr_t;

// The sound library's device: the mixer its sounds play in, with the audio output and the
// listener, the list of every sound, and a worker thread that advances fades on a 20 ms
// timer of the clock it is handed and answers the sounds' notifications (the end of a static sound, the segment
// refills of a stream). The timer rests while no sound fades; a sound that begins a fade
// wakes the worker. The front end reaches sounds through it by id. One lock, which
// its owner may take again, guards the list and every operation on a listed sound; the
// worker holds it for each fade pass and each notification.
class SoundSystem {
 public:
  static constexpr uint32_t kStreamSegments = 8;
  static constexpr uint32_t kStreamSegmentBytes = 88200;
  // Sounds whose notifications the worker watches at once; later ones wait for a place.
  static constexpr size_t kWatchedSounds = 60;

  // Plays through the default audio output once started; with a mixer, into that mixer
  // instead, which its holder renders, and from construction on, so that sounds can be
  // made and driven by hand before any worker runs. The worker's ticks come from the clock
  // (not owned).
  explicit SoundSystem(Lumo::Clock& clock, std::shared_ptr<Lumo::SoundMixer> headlessMixer = nullptr);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Opens the output with that format and starts the worker. Without an audio output the
  // system runs without a device and makes no sounds; a format the mixer cannot play
  // raises "Error setting primary buffer format".
  void Start(int channels, int samplesPerSecond, int bitsPerSample);
  // Ends the worker, deletes every sound and releases the output. Returns at once from a
  // system that never started or failed to.
  void Stop();
  bool HasDevice() const { return mixer_ != nullptr; }

  // A new listed sound built from the description's loaded data; none without a device.
  Sound_t* CreateStaticSound(SoundDescr_t& description, EndCallback endCallback = nullptr);
  // A new listed stream over the open wave file, which it takes over (and closes when it
  // makes none); none without a file or a device.
  Sound_t* CreateStreamedSound(SoundDescr_t& description, FileDescr_t* file);

  void PlaySound(int id, unsigned fadeInMs);
  void StopSound(int id, unsigned fadeMs, bool deleteWhenStopped);
  bool IsSoundPlaying(int id);
  // Marks every listed sound to be deleted once stopped, and stops (or fades out) those of
  // the group; kGroupAllButWorld stops every group but World.
  void StopGroup(int group, unsigned fadeMs);
  void SetGroupAttenuation(int group, int32_t attenuation);
  size_t SoundCount();

  // Hands a 3-D parameter block to a sound's buffer: whole, or value by value where the
  // mixer refuses the block. "Bad params" without a sound or a block.
  void Apply3DParams(int id, const Lumo::Sound3DParameters* parameters);
  void Apply3DParamsTo(Sound_t* sound, const Lumo::Sound3DParameters* parameters);

  // Called by a stream on the worker once its data has been played out.
  void FinishStream(Sound_t& sound);
  // Makes the worker look at the sound list again.
  void Wake() { wake_.Set(); }
  // Called by a sound, under the lock, whose fade begins: wakes the worker, whose timer may
  // rest, and tells it when the fade began.
  void WakeForFade();

 private:
  // The caller holds the lock.
  Sound_t* FindSound(int id);
  Sound_t* Append(std::unique_ptr<Sound_t> sound);
  std::unique_ptr<Sound_t> CreateStaticBuffer(const SoundDescr_t& description);
  std::unique_ptr<Sound_t> CreateStreamBuffer(const SoundDescr_t& description, FileDescr_t* file);

  void RunWorker();
  // Deletes the stopped sounds marked for it and lists the events of the others.
  void RebuildWaitList();
  // One fade step of every sound, up to the first whose fade-out ends; true then.
  bool FadePass();
  bool AnyFading();
  // When the first fade since the worker last looked began; none when none did.
  std::optional<uint32_t> TakeFadeStart();
  void Notify(Sound_t& sound);
  // A sound whose step or notification failed is stopped and goes at the next rebuild.
  static void Retire(Sound_t& sound) noexcept;

  Lumo::Clock& clock_;
  const std::shared_ptr<Lumo::SoundMixer> headlessMixer_;
  std::shared_ptr<Lumo::SoundMixer> mixer_;  // none: no device
  std::unique_ptr<Platform::SoundDevice> device_;

  std::recursive_mutex lock_;
  std::list<std::unique_ptr<Sound_t>> sounds_;
  std::optional<uint32_t> fadeBegan_;

  // The worker's own: the events it waits for and the sounds they belong to.
  std::thread worker_;
  Lumo::SoundEvent quit_;
  Lumo::SoundEvent wake_;
  std::vector<Lumo::SoundEvent*> waitEvents_;
  std::vector<Sound_t*> waitOwners_;
};

}  // namespace Sound
