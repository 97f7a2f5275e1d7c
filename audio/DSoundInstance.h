#pragma once

#include <cstdint>

#include "audio/SoundInstance.h"

namespace Lumo {

class DSoundManager;

// A channel's playing copy of a sound slot. Without an audio device it has no buffer of
// its own: it keeps its levels, pans and flags, never sounds, and Start answers false.
class DSoundInstance : public SoundInstance {
 public:
  void Discard() override;
  void SetBaseLevel(double volume) override;
  void SetBasePanning(int pan) override;
  void ShiftPitch(double semitones) override;
  void SetLevel(double volume) override;
  void SetPanning(int pan) override;
  bool Start(bool looping, bool autoRelease) override;
  void Halt() override;
  bool IsSounding() override;
  // An auto-release instance whose sound has ended releases itself here.
  bool IsDiscarded() override;
  double Level() override { return volume_; }

 private:
  friend class DSoundManager;  // halting every channel keeps each auto-release flag

  bool autoRelease_ = false;
  bool started_ = false;
  bool released_ = false;
  int32_t basePan_ = 0;
  double baseVolume_ = 1.0;
  int32_t pan_ = 0;
  double volume_ = 1.0;
};

}  // namespace Lumo
