#include "audio/DSoundInstance.h"

namespace Lumo {

void DSoundInstance::Discard() {
  Halt();
  released_ = true;
}

// Levels, pans and pitch only reach a buffer of the instance's own; without one they are
// stored for the caller to read back.
void DSoundInstance::SetBaseLevel(double volume) { baseVolume_ = volume; }

void DSoundInstance::SetBasePanning(int pan) { basePan_ = pan; }

void DSoundInstance::ShiftPitch(double) {}

void DSoundInstance::SetLevel(double volume) { volume_ = volume; }

void DSoundInstance::SetPanning(int pan) { pan_ = pan; }

bool DSoundInstance::Start(bool, bool autoRelease) {
  Halt();
  started_ = true;
  autoRelease_ = autoRelease;
  return false;  // nothing to play
}

void DSoundInstance::Halt() {}

bool DSoundInstance::IsSounding() { return false; }

bool DSoundInstance::IsDiscarded() {
  if (!released_ && autoRelease_ && started_ && !IsSounding()) Discard();
  return released_;
}

}  // namespace Lumo
