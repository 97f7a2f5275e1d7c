#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "ManualClock.h"
#include "SoundLibTestSupport.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundSystem.h"

namespace {

using Sound::Sound_t;
using Sound::SoundSystem;

constexpr int16_t kLevel = 16384;  // half of full scale

// Sounds made by a system that plays into a test mixer and was never started: no worker
// runs, so the test takes every fade step itself.
class HandDrivenSoundTest : public ::testing::Test {
 protected:
  Sound_t& Make(const std::string& text, const std::string& wav) {
    descriptions_.push_back(DescriptionWithWave(text, wav));
    Sound_t* sound = system_.CreateStaticSound(*descriptions_.back(), [this](int id) { ended_.push_back(id); });
    EXPECT_NE(sound, nullptr);
    return *sound;
  }
  // A looping constant wave, so the level heard is the device volume at every render.
  Sound_t& Constant(int volume) {
    Sound_t& sound =
        Make("Group=Effect\r\nIsLoop=1\r\nVolume=" + std::to_string(volume) + "\r\n", ConstantWave(kLevel, 64));
    sound.SetGroupAttenuation(0, true);
    return sound;
  }
  int Heard() { return HeardVolume(*mixer_, kLevel); }

  std::shared_ptr<Lumo::SoundMixer> mixer_ = Lumo::SoundMixer::Create(kLibraryRate);
  std::vector<std::unique_ptr<Sound::SoundDescr_t>> descriptions_;
  std::vector<int> ended_;
  ManualClock clock_;
  SoundSystem system_{clock_, mixer_};
};

TEST_F(HandDrivenSoundTest, FadesTakeOneStepPerTickWhateverTheirLength) {
  struct Row {
    const char* name;
    int volume;
    bool fadeIn;
    unsigned ms;
    std::vector<int> heardAfterEachStep;  // the last step ends the fade
  };
  const Row rows[] = {
      {"300 ms out from full: 15 steps of -600",
       0,
       false,
       300,
       {-600, -1200, -1800, -2400, -3000, -3600, -4200, -4800, -5400, -6000, -6600, -7200, -7800, -8400, -9000}},
      {"10 ms out: a single step", -1000, false, 10, {-9000}},
      {"out from the floor: steps of 0", -9500, false, 100, {-9000, -9000, -9000, -9000, -9000}},
      {"300 ms in to -2000: up by 466 a step",
       -2000,
       true,
       300,
       {-8534, -8068, -7602, -7136, -6670, -6204, -5738, -5272, -4806, -4340, -3874, -3408, -2942, -2476, -2010}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Sound_t& sound = Constant(row.volume);
    if (row.fadeIn) {
      sound.Play(row.ms);
      EXPECT_EQ(Heard(), -9000);
    } else {
      sound.Play(0);
      sound.FadeOut(row.ms);
    }
    for (size_t step = 0; step < row.heardAfterEachStep.size(); ++step) {
      const bool last = step + 1 == row.heardAfterEachStep.size();
      // Only a fade-out that ends reports it, having stopped the sound.
      EXPECT_EQ(sound.FadeStep(), last && !row.fadeIn) << "step " << step;
      EXPECT_EQ(Heard(), last && !row.fadeIn ? -10000 : row.heardAfterEachStep[step]) << "step " << step;
    }
    EXPECT_FALSE(sound.FadeStep());  // the fade is over
    EXPECT_EQ(sound.IsPlaying(), row.fadeIn);
    EXPECT_EQ(sound.IsStopped(), !row.fadeIn);
    sound.Stop();
  }
}

TEST_F(HandDrivenSoundTest, AGroupVolumeChangeEndsAFadeInButNotAFadeOut) {
  Sound_t& rising = Constant(-1000);
  rising.Play(300);
  rising.FadeStep();
  EXPECT_EQ(Heard(), -9000 + 8000 / 15);
  rising.SetGroupAttenuation(-500, true);
  EXPECT_EQ(Heard(), -1500);
  rising.FadeStep();
  EXPECT_EQ(Heard(), -1500);
  rising.Stop();

  Sound_t& falling = Constant(-1000);
  falling.Play(0);
  falling.FadeOut(40);
  falling.FadeStep();
  EXPECT_EQ(Heard(), -5000);
  falling.SetGroupAttenuation(-500, true);
  EXPECT_EQ(Heard(), -5000);
  EXPECT_TRUE(falling.FadeStep());
  EXPECT_TRUE(falling.IsStopped());

  // Outside a fade every volume reaches the device at once, limited to the floor.
  Sound_t& plain = Constant(-3000);
  plain.Play(0);
  EXPECT_EQ(Heard(), -3000);
  plain.SetGroupAttenuation(-7000, true);
  EXPECT_EQ(Heard(), -9000);
  plain.SetVolume(0, true);
  EXPECT_EQ(Heard(), -7000);
}

// A description's volume stops at 10000 hundredths of a decibel either way, the whole span
// of a group's attenuation, before the two are added: what reaches the device is what the
// sum would give, limited to the floor or full. The first row is a damaged file as found.
TEST_F(HandDrivenSoundTest, VolumesAtTheIntLimitsReachTheDeviceAsTheFloorOrFull) {
  const struct {
    const char* description;
    int attenuation;
    int heard;
  } rows[] = {
      {"Group=Effect\rVolume=-2147483649\r\nIsLoop=1\r\n", -1, -9000},
      {"Group=Effect\r\nVolume=-2147483648\r\nIsLoop=1\r\n", -10000, -9000},
      {"Group=Effect\r\nVolume=2147483647\r\nIsLoop=1\r\n", -10000, 0},
      {"Group=Effect\r\nVolume=10001\r\nIsLoop=1\r\n", -10000, 0},
      {"Group=Effect\r\nVolume=8000\r\nIsLoop=1\r\n", -10000, -2000},
      {"Group=Effect\r\nVolume=-10000\r\nIsLoop=1\r\n", 0, -9000},
  };
  for (const auto& row : rows) {
    Sound_t& sound = Make(row.description, ConstantWave(kLevel, 64));
    sound.SetGroupAttenuation(row.attenuation, true);
    sound.Play(0);
    EXPECT_EQ(Heard(), row.heard) << row.description;
    sound.Stop();
  }
}

TEST_F(HandDrivenSoundTest, AStaticSoundPlaysItsWaveOnceAndEndsWithItsStopNotification) {
  const std::vector<int16_t> samples = Ramp(500, -20000, 80);
  Sound_t& sound = Make("Group=Effect\r\n", Wave16(samples, 1));
  sound.SetGroupAttenuation(0, true);
  sound.Play(0);
  const std::vector<float> heard = Render(*mixer_, 600);
  for (size_t i = 0; i < 600; ++i) {
    const float expected = i < samples.size() ? samples[i] / 32768.0f : 0.0f;
    ASSERT_EQ(heard[2 * i], expected) << i;
    ASSERT_EQ(heard[2 * i + 1], expected) << i;
  }
  EXPECT_FALSE(sound.IsPlaying());
  ASSERT_TRUE(sound.NotifyEvent()->IsSet());
  EXPECT_FALSE(sound.IsStopped());  // until the worker answers the notification

  EXPECT_FALSE(sound.OnNotify());
  EXPECT_TRUE(sound.IsStopped());
  EXPECT_FALSE(sound.NotifyEvent()->IsSet());
  EXPECT_EQ(ended_, std::vector<int>{sound.Id()});

  // Played again it starts over; the end callback ran once and is gone.
  sound.Play(0);
  EXPECT_EQ(Render(*mixer_, 1)[0], samples[0] / 32768.0f);
  sound.Stop();
  EXPECT_FALSE(sound.NotifyEvent()->IsSet());  // an explicit stop is no news for the worker
  EXPECT_EQ(ended_.size(), 1u);
}

TEST_F(HandDrivenSoundTest, WavesTheMixerCannotPlayMakeNoSound) {
  struct Row {
    const char* name;
    std::string text, wav;
    uint32_t code;
  };
  const std::string stereo8 = Riff(Chunk("fmt ", PcmFormat(2, 11025, 8)) + Chunk("data", "\x80\x90"));
  const std::string floats =
      Riff(Chunk("fmt ", Le16(3) + Le16(1) + Le32(22050) + Le32(88200) + Le16(4) + Le16(32)) + Chunk("data", "abcd"));
  const Row rows[] = {
      {"no data", "Group=Effect\r\n", "", 7},
      {"not a wave", "Group=Effect\r\n", "RIFF....WAVE", 6},
      {"an empty data chunk", "Group=Effect\r\n", Riff(Chunk("fmt ", PcmFormat(1, 22050, 16)) + Chunk("data", "")), 9},
      {"floating-point samples", "Group=Effect\r\n", floats, 22},
  };
  for (const Row& row : rows) {
    auto description = DescriptionWithWave(row.text, row.wav);
    EXPECT_EQ(SoundErrorCodeOf([&] { system_.CreateStaticSound(*description); }), row.code) << row.name;
  }
  auto playable = DescriptionWithWave("Group=Effect\r\n", stereo8);
  EXPECT_NE(system_.CreateStaticSound(*playable), nullptr);
  EXPECT_EQ(system_.SoundCount(), 1u);
}

TEST_F(HandDrivenSoundTest, ThreeDParametersGoWholeOrValueByValue) {
  Sound_t& flat = Make("Group=World\r\n", ConstantWave(kLevel, 64));
  const Lumo::Sound3DParameters any;
  EXPECT_EQ(SoundErrorCodeOf([&] { system_.Apply3DParamsTo(&flat, &any); }), 23u);
  EXPECT_EQ(SoundErrorCodeOf([&] { system_.Apply3DParamsTo(nullptr, &any); }), 7u);
  EXPECT_EQ(SoundErrorCodeOf([&] { system_.Apply3DParams(0, &any); }), 7u);
  EXPECT_EQ(SoundErrorCodeOf([&] { system_.Apply3DParams(flat.Id(), nullptr); }), 7u);

  // A minimum distance above the maximum spoils the block; the other values still arrive.
  Sound_t& placed = Make("Group=World\r\nIs3D=1\r\n", ConstantWave(kLevel, 64));
  Lumo::Sound3DParameters wanted;
  wanted.position = {1, 2, 3};
  wanted.velocity = {4, 5, 6};
  wanted.insideConeAngle = 90;
  wanted.outsideConeAngle = 180;
  wanted.coneOrientation = {0, 0, -1};
  wanted.coneOutsideVolume = -800;
  wanted.minDistance = 20;
  wanted.maxDistance = 15;
  wanted.mode = Lumo::kSound3DHeadRelative;
  system_.Apply3DParams(placed.Id(), &wanted);
  Lumo::Sound3DParameters got;
  ASSERT_TRUE(placed.Get3DBuffer().Get3DParameters(got));
  EXPECT_EQ(got.position.z, 3.0f);
  EXPECT_EQ(got.velocity.x, 4.0f);
  EXPECT_EQ(got.insideConeAngle, 90u);
  EXPECT_EQ(got.outsideConeAngle, 180u);
  EXPECT_EQ(got.coneOrientation.z, -1.0f);
  EXPECT_EQ(got.coneOutsideVolume, -800);
  EXPECT_EQ(got.maxDistance, 15.0f);
  EXPECT_EQ(got.minDistance, Lumo::Sound3DParameters().minDistance);  // refused, kept
  EXPECT_EQ(got.mode, Lumo::kSound3DHeadRelative);
}

}  // namespace
