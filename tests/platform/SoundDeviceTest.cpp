#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SoundTestSupport.h"
#include "platform/SoundDevice.h"

namespace {

using Platform::SoundDevice;
using Platform::SoundMixer;

// Sets an environment variable for the scope of a test.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    ::setenv(name, value, 1);
  }
  ~ScopedEnvironment() { hadOld_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

TEST(SoundDeviceTest, TheDeviceMixesFromItsOwnThread) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  auto device = SoundDevice::Open(SoundMixer::Create());
  ASSERT_TRUE(device);
  // A tenth of a second played once: the device's thread reaches its end and says so.
  auto buffer = BufferWith(*device->Mixer(), {1, 44100, 16}, std::vector<int16_t>(4410, 1000));
  auto stopped = std::make_shared<Platform::SoundEvent>();
  buffer->SetNotifications({{Platform::SoundNotification::kNotifyAtStop, stopped}});
  buffer->Play(false);
  EXPECT_TRUE(stopped->Wait(5000));
  EXPECT_EQ(buffer->Status(), 0u);
}

TEST(SoundDeviceTest, WithoutAnOutputThereIsNoDeviceAndNothingEnds) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(SoundDevice::Open(SoundMixer::Create()), nullptr);
  EXPECT_EQ(SoundDevice::Open(nullptr), nullptr);
}

}  // namespace
