#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

// What the device plays: interleaved stereo floats in -1 .. 1 at a rate fixed for its life,
// pulled from SDL's audio thread.
class SoundDeviceFeed {
 public:
  virtual uint32_t OutputRate() const = 0;
  virtual void Render(float* stereo, uint32_t frames) = 0;

 protected:
  ~SoundDeviceFeed() = default;
};

// The default audio output, fed as stereo at the feed's rate. Without an output, or when
// SDL's audio fails, there is no device: the caller runs silent, never stops for it.
class SoundDevice {
 public:
  // Null when there is no output to open.
  static std::unique_ptr<SoundDevice> Open(std::shared_ptr<SoundDeviceFeed> feed);
  // No frame is pulled once this returns.
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

 private:
  SoundDevice(std::shared_ptr<SoundDeviceFeed> feed, uint32_t deviceId);

  std::shared_ptr<SoundDeviceFeed> feed_;
  uint32_t deviceId_;
};

}  // namespace Platform
