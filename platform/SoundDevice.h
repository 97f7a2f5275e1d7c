#pragma once

#include <cstdint>
#include <memory>

#include "platform/SoundMixer.h"

namespace Platform {

// The default audio output, fed by a mixer from SDL's audio thread as stereo at the
// mixer's rate. Without an output, or when SDL's audio fails, there is no device: the
// caller runs silent, never stops for it.
class SoundDevice {
 public:
  // Null when there is no output to open.
  static std::unique_ptr<SoundDevice> Open(std::shared_ptr<SoundMixer> mixer);
  // No mix is pulled once this returns.
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  const std::shared_ptr<SoundMixer>& Mixer() const { return mixer_; }

 private:
  SoundDevice(std::shared_ptr<SoundMixer> mixer, uint32_t deviceId);

  std::shared_ptr<SoundMixer> mixer_;
  uint32_t deviceId_;
};

}  // namespace Platform
