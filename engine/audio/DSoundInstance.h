#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/SoundInstance.h"
#include "engine/audio/mixer/SoundBuffer.h"

namespace Lumo {

class DSoundManager;

// The engine's volume law: the product of the master, instance and base volumes (0..1)
// as a buffer attenuation in hundredths of a decibel. Everything up to about 0.043 is
// silent (-10000); a product above 1 is held at full level (0).
int32_t DSoundVolumeToHundredthsDb(double volume);

// A channel's playing copy of a sound slot: its own duplicate of the slot's buffer, which
// shares the slot's samples. Without an audio device it has no buffer: it keeps its
// levels, pans and flags, never sounds, and Start answers false.
class DSoundInstance : public SoundInstance {
 public:
  static constexpr uint32_t kDefaultFrequency = 44100;

  // `ownBuffer` may be null (no device).
  DSoundInstance(const DSoundManager& manager, std::unique_ptr<Lumo::SoundBuffer> ownBuffer);

  void Discard() override;
  void SetBaseLevel(double volume) override;
  void SetBasePanning(int pan) override;
  // Semitones up (or down when negative) from the sound's own frequency, held within
  // 100 to 100000 Hz.
  void ShiftPitch(double semitones) override;
  void SetLevel(double volume) override;
  void SetPanning(int pan) override;
  // Plays from the start, once or in a loop; false without a buffer or when it cannot.
  bool Start(bool looping, bool autoRelease) override;
  // Stops and rewinds; the instance no longer releases itself.
  void Halt() override;
  bool IsSounding() override;
  // An auto-release instance whose sound has ended releases itself here.
  bool IsDiscarded() override;
  double Level() override { return volume_; }

 private:
  friend class DSoundManager;  // re-applies the master volume; halting all keeps auto-release

  void ApplyVolume();

  const DSoundManager& manager_;
  std::unique_ptr<Lumo::SoundBuffer> ownBuffer_;
  bool autoRelease_ = false;
  bool started_ = false;
  bool released_ = false;
  int32_t basePan_ = 0;
  double baseVolume_ = 1.0;
  int32_t pan_ = 0;
  double volume_ = 1.0;
  uint32_t baseFrequency_ = kDefaultFrequency;
};

}  // namespace Lumo
