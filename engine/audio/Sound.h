#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/WaveFile.h"
#include "engine/audio/mixer/SoundBuffer.h"
#include "engine/audio/mixer/SoundEvent.h"

namespace Sound {

class ISoundModel;
class SoundSystem;

// Called with the sound's id when the sound stops; at most once.
using EndCallback = std::function<void(int id)>;

// The device volumes of the library's buffers, hundredths of a decibel.
constexpr int32_t kFloorVolume = -9000;
constexpr int32_t kFullVolume = 0;

// A static sound: one mixer buffer holding the whole decoded wave, played once or looping
// at its volume plus its group's attenuation, faded in and out in steps of the sound
// system's 20 ms timer, which it wakes when a fade begins. The sound system owns it, drives
// it under its lock, and deletes it.
class Sound_t {
 public:
  struct Parts {
    int group = 0;
    std::unique_ptr<Lumo::SoundBuffer> buffer;
    std::unique_ptr<WaveFile_t> wave;
    // The block the wave reads, kept here so it outlives the wave whatever its
    // description does with it; none for a wave over a file.
    std::shared_ptr<const std::vector<uint8_t>> data;
    std::shared_ptr<Lumo::SoundEvent> event;  // none for a looping static sound
    bool loop = false;
    bool deleteWhenStopped = false;
  };

  // Fills the buffer from the start of the wave (repeating it when looping) and takes the
  // next sound id.
  Sound_t(SoundSystem& system, Parts parts);
  virtual ~Sound_t();
  Sound_t(const Sound_t&) = delete;
  Sound_t& operator=(const Sound_t&) = delete;

  // Plays from the cursor, at once at full volume or rising from the floor over the fade.
  virtual void Play(unsigned fadeInMs);
  // Stops the buffer, fires the end callback, marks the sound stopped and wakes the worker.
  void Stop();
  virtual void Rewind();
  void SetPositionMs(unsigned ms);

  Lumo::SoundEvent* NotifyEvent() const { return event_.get(); }
  // The worker's answer to the notification event; true when the wait list must be rebuilt
  // (never: a sound that ends wakes the worker itself).
  virtual bool OnNotify();

  void SetEndCallback(EndCallback callback) { endCallback_ = std::move(callback); }
  void FireEndCallback();

  // Falls to the floor over the time, then stops.
  void FadeOut(unsigned fadeMs);
  // One step of a running fade; true when a fade-out has ended and stopped the sound.
  bool FadeStep();
  bool IsFading() const { return fading_; }

  void SetVolume(int32_t volume, bool apply);
  void SetGroupAttenuation(int32_t attenuation, bool apply);
  bool IsPlaying() const;

  // The buffer for 3-D placement; "Error quering interface" for a buffer made without 3-D.
  Lumo::SoundBuffer& Get3DBuffer();
  // Places the sound at the description's position and cone orientation moved by the
  // model's world matrix.
  void PlaceByModel(ISoundModel& model, const Lumo::SoundVector& position,
                    const Lumo::SoundVector& coneOrientation);

  int Id() const { return id_; }
  int Group() const { return group_; }
  bool IsStopped() const { return stopped_; }
  void MarkStopped() { stopped_ = true; }
  bool DeleteWhenStopped() const { return deleteWhenStopped_; }
  void MarkDeleteWhenStopped() { deleteWhenStopped_ = true; }

 protected:
  // Starts the buffer as Play describes; the loop flag is the buffer's.
  void StartPlaying(unsigned fadeInMs, bool looping);
  // Fills the whole buffer from the start of the wave, the rest with silence or, when
  // repeating, with the wave again.
  void FillBuffer(bool repeat);
  // Reads the wave on from where it is; the bytes read.
  uint32_t ReadWave(uint8_t* into, uint32_t bytes);
  void RewindWave();
  // Bytes read from the wave since its last rewind: what it really holds, whatever its
  // header claims.
  uint32_t WaveBytesRead() const { return waveBytesRead_; }
  void FillSilence(uint8_t* bytes, uint32_t count) const;

  SoundSystem& system_;
  std::shared_ptr<const std::vector<uint8_t>> data_;  // before the wave, which reads it
  std::unique_ptr<WaveFile_t> wave_;
  std::unique_ptr<Lumo::SoundBuffer> buffer_;
  std::shared_ptr<Lumo::SoundEvent> event_;
  bool loop_;

 private:
  int32_t DeviceVolume() const;

  bool deleteWhenStopped_;
  EndCallback endCallback_;
  int32_t volume_ = 0;
  int32_t groupAttenuation_ = 0;
  int group_;
  bool stopped_ = false;

  bool fading_ = false;
  bool stopAtFadeEnd_ = false;
  uint32_t fadeSteps_ = 0;
  uint32_t fadeCount_ = 0;
  int32_t fadeVolume_ = 0;
  int32_t fadeStep_ = 0;

  uint32_t waveBytesRead_ = 0;
  int id_;
};

}  // namespace Sound
