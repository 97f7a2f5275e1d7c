/*
 * Controls one playing copy of a sound through its own buffer. The setters store their value first
 * and then send the combined result to the buffer, so the order in which base and own levels or
 * pans arrive does not matter. Release is a flag: the instance marks itself, and the manager
 * deletes it later.
 */
#include "engine/audio/DSoundInstance.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/DSoundManager.h"

namespace Lumo {

namespace {

constexpr int32_t kSilent = -10000;
constexpr int32_t kQuietest = -2000;  // anything quieter is silence
constexpr double kSemitone = 1.0594630943592953;
constexpr double kLowestFrequency = 100;
constexpr double kHighestFrequency = 100000;

}  // namespace

// At volume 0.5 the linear value is 5.5, its logarithm less 1 is about -0.2596, and the result is
// -605. At 1.0 it is exactly 0.
int32_t DSoundVolumeToHundredthsDb(double volume) {
  const double linear = 9 * volume + 1;
  if (!(linear > 0)) return kSilent;  // also a volume that is not a number
  const double level = (std::log10(linear) - 1) * 2333;
  if (level >= 0) return 0;
  const auto truncated = static_cast<int32_t>(level);
  return truncated < kQuietest ? kSilent : truncated;
}

DSoundInstance::DSoundInstance(const DSoundManager& manager, std::unique_ptr<Lumo::SoundBuffer> ownBuffer)
    : manager_(manager), ownBuffer_(std::move(ownBuffer)) {
  if (ownBuffer_) baseFrequency_ = ownBuffer_->Frequency();
  ApplyVolume();
}

void DSoundInstance::Discard() {
  Halt();
  released_ = true;
}

void DSoundInstance::SetBaseLevel(double volume) {
  baseVolume_ = volume;
  ApplyVolume();
}

void DSoundInstance::SetLevel(double volume) {
  volume_ = volume;
  ApplyVolume();
}

void DSoundInstance::ApplyVolume() {
  if (ownBuffer_) ownBuffer_->SetVolume(DSoundVolumeToHundredthsDb(manager_.OverallVolume() * volume_ * baseVolume_));
}

void DSoundInstance::SetBasePanning(int pan) {
  basePan_ = pan;
  if (ownBuffer_) ownBuffer_->SetPan(basePan_ + pan_);
}

void DSoundInstance::SetPanning(int pan) {
  pan_ = pan;
  if (ownBuffer_) ownBuffer_->SetPan(basePan_ + pan_);
}

void DSoundInstance::ShiftPitch(double semitones) {
  if (!ownBuffer_) return;
  const double frequency = baseFrequency_ * std::pow(kSemitone, semitones);
  // Clamping would let a NaN through, and converting that to an integer is undefined.
  if (std::isnan(frequency)) return;
  ownBuffer_->SetFrequency(static_cast<uint32_t>(std::clamp(frequency, kLowestFrequency, kHighestFrequency)));
}

bool DSoundInstance::Start(bool looping, bool autoRelease) {
  Halt();
  // The flags are set after Halt, because Halt clears the auto-release flag.
  started_ = true;
  autoRelease_ = autoRelease;
  return ownBuffer_ && ownBuffer_->Play(looping);
}

void DSoundInstance::Halt() {
  if (!ownBuffer_) return;
  ownBuffer_->Stop();
  ownBuffer_->SetPlayCursor(0);
  autoRelease_ = false;
}

bool DSoundInstance::IsSounding() {
  return started_ && ownBuffer_ && (ownBuffer_->Status() & Lumo::kSoundPlaying) != 0;
}

bool DSoundInstance::IsDiscarded() {
  // Without a buffer nothing ever sounds, so an auto-release instance is released at the first
  // check after Start.
  if (!released_ && autoRelease_ && started_ && !IsSounding()) Discard();
  return released_;
}

}  // namespace Lumo
