/*
 * Opens the sound device on a mixer, with SDL's driver chosen through the environment before the
 * open, and checks that sound advances without the test rendering it and that a failed open gives
 * null.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ScopedEnvironment.h"
#include "SoundTestSupport.h"
#include "platform/SoundDevice.h"

namespace {

using Lumo::SoundMixer;
using Lumo::Testing::ScopedEnvironment;
using Platform::SoundDevice;

TEST(SoundDeviceTest, TheDeviceMixesFromItsOwnThread) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
  auto mixer = SoundMixer::Create();
  auto device = SoundDevice::Open(mixer);
  ASSERT_TRUE(device);
  // A tenth of a second played once: the device's thread reaches its end and says so.
  auto buffer = BufferWith(*mixer, {1, 44100, 16}, std::vector<int16_t>(4410, 1000));
  auto stopped = std::make_shared<Lumo::SoundEvent>();
  buffer->SetNotifications({{Lumo::SoundNotification::kNotifyAtStop, stopped}});
  buffer->Play(false);
  // The test never renders, so the event can only come from the device's mixing; the limit leaves
  // 5000 ms for 100 ms of sound.
  EXPECT_TRUE(stopped->Wait(5000));
  EXPECT_EQ(buffer->Status(), 0u);
}

TEST(SoundDeviceTest, WithoutAnOutputThereIsNoDeviceAndNothingEnds) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(SoundDevice::Open(SoundMixer::Create()), nullptr);
  EXPECT_EQ(SoundDevice::Open(nullptr), nullptr);
}

}  // namespace
