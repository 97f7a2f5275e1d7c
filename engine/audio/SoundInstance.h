#pragma once

namespace Lumo {

// One playing copy of a loaded sound, handed out by a SoundManager, which owns it. The
// caller may use it until it discards it, or, when it was started with auto-release, until
// its sound has ended.
class SoundInstance {
 public:
  virtual ~SoundInstance() = default;

  virtual void Discard() = 0;
  virtual void SetBaseLevel(double volume) = 0;
  virtual void SetBasePanning(int pan) = 0;
  virtual void ShiftPitch(double semitones) = 0;
  virtual void SetLevel(double volume) = 0;
  virtual void SetPanning(int pan) = 0;
  virtual bool Start(bool looping, bool autoRelease) = 0;
  virtual void Halt() = 0;
  virtual bool IsSounding() = 0;
  virtual bool IsDiscarded() = 0;
  virtual double Level() = 0;
};

}  // namespace Lumo
