#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "ManualClock.h"
#include "MusicTestSupport.h"
#include "SoundFolderFixture.h"
#include "engine/audio/DSoundManager.h"

namespace {

using Lumo::DSoundManager;
using Lumo::DSoundVolumeToHundredthsDb;
using Lumo::SoundInstance;

// The volume whose law gives exactly this level before it is truncated.
double VolumeForLevel(double hundredthsDb) { return (std::pow(10.0, 1 + hundredthsDb / 2333) - 1) / 9; }

TEST(DSoundVolumeTest, TheLawTurnsVolumesIntoHundredthsOfADecibel) {
  const struct {
    const char* name;
    double volume;
    int32_t level;
  } cases[] = {
      {"full", 1.0, 0},
      {"nothing", 0.0, -10000},
      {"half", 0.5, -605},
      {"just -2000 stays", VolumeForLevel(-2000.5), -2000},
      {"-2001 is silence", VolumeForLevel(-2001.5), -10000},
      {"above full is held at full", 2.0, 0},
      {"below nothing", -1.0, -10000},
      {"not a number", std::nan(""), -10000},
  };
  for (const auto& c : cases) EXPECT_EQ(DSoundVolumeToHundredthsDb(c.volume), c.level) << c.name;
}

TEST(DSoundManagerTest, WithoutADeviceEveryLoadSucceedsAndEverySlotReadsFree) {
  ManualClock clock;
  DSoundManager manager(nullptr, false, clock);
  EXPECT_FALSE(manager.IsReady());
  EXPECT_TRUE(manager.OpenSoundAt(3, "no/such/file"));
  EXPECT_FALSE(manager.OpenSoundAt(256, "x"));
  EXPECT_FALSE(manager.OpenSoundAt(-1, "x"));
  EXPECT_EQ(manager.OpenSoundFile("sounds/click"), 255);
  EXPECT_EQ(manager.OpenSoundFile("sounds/click"), 255);  // nothing was recorded, same slot again
  EXPECT_EQ(manager.FirstFreeSoundId(), 0);
  EXPECT_EQ(manager.LoadedSoundCount(), 0);
  EXPECT_FALSE(manager.SetSoundBaseVolume(256, 0.5));
  EXPECT_FALSE(manager.SetSoundBasePan(1000, 10));
  EXPECT_EQ(manager.CreateInstance(256), nullptr);
  manager.SetOverallVolume(0.25);
  EXPECT_EQ(manager.OverallVolume(), 0.25);
  manager.SetSystemVolume(0.5);
  EXPECT_EQ(manager.SystemVolume(), 32767.0 / 65535);  // the wave-out value, truncated
}

TEST(DSoundManagerTest, SilentInstancesKeepTheirLevelsAndNeverStart) {
  ManualClock clock;
  DSoundManager manager(nullptr, false, clock);
  ASSERT_TRUE(manager.SetSoundBaseVolume(7, 0.5));
  SoundInstance* instance = manager.CreateInstance(7);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Level(), 1.0);  // the base level is not the level
  instance->SetLevel(0.3);
  instance->SetPanning(-200);
  instance->ShiftPitch(2.0);
  EXPECT_EQ(instance->Level(), 0.3);
  EXPECT_FALSE(instance->Start(false, false));
  EXPECT_FALSE(instance->IsSounding());
  EXPECT_FALSE(instance->IsDiscarded());  // no auto-release: stays until discarded
  instance->Discard();
  EXPECT_TRUE(instance->IsDiscarded());
}

TEST(DSoundManagerTest, AutoReleaseInstancesCountAsReleasedOnceStartedEvenAfterAHaltOfAll) {
  ManualClock clock;
  DSoundManager manager(nullptr, false, clock);
  for (int i = 0; i < DSoundManager::kChannelCount; ++i) {
    SoundInstance* instance = manager.CreateInstance(0);
    ASSERT_NE(instance, nullptr);
    instance->Start(false, i == 9);  // one fire-and-forget sound among looping ones
  }
  manager.HaltAllInstances();
  // The auto-release one has ended at once: its channel is taken over within the second.
  EXPECT_NE(manager.CreateInstance(0), nullptr);
  EXPECT_EQ(manager.CreateInstance(0), nullptr);
}

class DSoundManagerPlayTest : public SoundFolderFixture {
 protected:
  // A slot holding a constant of a quarter of the full scale, mono 16-bit.
  int LoadConstant(int frames, uint32_t rate = 44100) {
    folder_.Write("tone.wav", WaveFile16(1, rate, std::vector<int16_t>(frames, 8192)));
    return manager_.OpenSoundFile("tone");
  }
  // How many of the next frames sound on the left.
  int SoundingFrames(uint32_t frames) {
    const std::vector<float> left = RenderLeft(frames);
    return static_cast<int>(std::count_if(left.begin(), left.end(), [](float value) { return value != 0.0f; }));
  }

  DSoundManager manager_{mixer_, false, clock_};
};

TEST_F(DSoundManagerPlayTest, SlotsAreTakenFromTheTopAndCountedAndAFailedLoadLeavesNothing) {
  EXPECT_TRUE(manager_.IsReady());
  EXPECT_EQ(LoadConstant(100), 255);
  EXPECT_EQ(manager_.OpenSoundFile("tone"), 255);  // known by name: not loaded again
  EXPECT_TRUE(manager_.OpenSoundAt(0, "tone"));
  EXPECT_EQ(manager_.FirstFreeSoundId(), 1);
  EXPECT_EQ(manager_.LoadedSoundCount(), 2);

  EXPECT_FALSE(manager_.OpenSoundAt(0, "missing"));
  EXPECT_EQ(manager_.LoadedSoundCount(), 1);
  EXPECT_EQ(manager_.CreateInstance(0), nullptr);  // an empty slot plays nothing
  EXPECT_EQ(manager_.OpenSoundFile("missing"), -1);

  manager_.FreeSound(255);
  EXPECT_EQ(manager_.LoadedSoundCount(), 0);
  EXPECT_EQ(manager_.OpenSoundFile("tone"), 255);  // the name went with the sound
  manager_.FreeAllSounds();
  EXPECT_EQ(manager_.FirstFreeSoundId(), 0);
}

TEST_F(DSoundManagerPlayTest, DiscardedInstancesAreSweptOnlyOnceMoreThanASecondHasPassed) {
  const int id = LoadConstant(100);
  const int empty = 0;
  // The second spans the wrap of the millisecond count.
  clock_.now = 0xFFFFFE00u;
  SoundInstance* first = manager_.CreateInstance(id);  // sweeps: long since the last sweep
  SoundInstance* second = manager_.CreateInstance(id);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Every buffer keeps the mixer alive: the mixer's holders count the instances' buffers.
  const long held = mixer_.use_count();
  first->Discard();
  second->Discard();

  // Looking for a channel takes the first discarded one over; the other waits for a sweep.
  clock_.now += 1000;
  EXPECT_EQ(manager_.CreateInstance(empty), nullptr);
  EXPECT_EQ(mixer_.use_count(), held - 1);
  clock_.now += 1;
  EXPECT_EQ(manager_.CreateInstance(empty), nullptr);
  EXPECT_EQ(mixer_.use_count(), held - 2);
}

TEST_F(DSoundManagerPlayTest, AnInstancePlaysItsSlotAtTheProductOfItsVolumes) {
  const int id = LoadConstant(4410);
  ASSERT_TRUE(manager_.SetSoundBaseVolume(id, 0.5));
  SoundInstance* instance = manager_.CreateInstance(id);
  ASSERT_NE(instance, nullptr);
  ASSERT_TRUE(instance->Start(false, false));
  EXPECT_TRUE(instance->IsSounding());
  const double quarter = 0.25;
  EXPECT_NEAR(RenderLeft(1)[0], quarter * std::pow(10, -605 / 2000.0), 1e-6);  // 0.5: -605
  instance->SetLevel(0.04);                                                    // 0.02 in all: silent
  EXPECT_EQ(SettledFrame(*mixer_)[0], 0.0f);
  instance->SetLevel(1.0);
  manager_.SetOverallVolume(0.0);  // reaches the playing instance
  EXPECT_EQ(SettledFrame(*mixer_)[0], 0.0f);
  manager_.SetOverallVolume(2.0);  // a product of exactly 1
  EXPECT_FLOAT_EQ(SettledFrame(*mixer_)[0], quarter);

  // Pans: the base pan and the pan add up.
  ASSERT_TRUE(manager_.SetSoundBasePan(id, -4000));
  SoundInstance* panned = manager_.CreateInstance(id);
  ASSERT_NE(panned, nullptr);
  instance->Halt();
  panned->SetPanning(-6000);
  ASSERT_TRUE(panned->Start(false, false));
  // Heard once the halted instance has faded out.
  const auto [left, right] = SettledFrame(*mixer_);
  EXPECT_FLOAT_EQ(left, quarter);
  EXPECT_EQ(right, 0.0f);
}

TEST_F(DSoundManagerPlayTest, PitchShiftsInSemitonesWithinTheFrequencyLimits) {
  const int id = LoadConstant(2205, 22050);  // a tenth of a second
  SoundInstance* instance = manager_.CreateInstance(id);
  ASSERT_NE(instance, nullptr);
  const struct {
    double semitones;
    int frames;
  } cases[] = {{0, 4410}, {12, 2205}, {-12, 8820}, {24, 1103}};
  for (const auto& c : cases) {
    instance->ShiftPitch(c.semitones);
    ASSERT_TRUE(instance->Start(false, false));
    EXPECT_NEAR(SoundingFrames(20000), c.frames, 1) << c.semitones;
    EXPECT_FALSE(instance->IsSounding());
  }
  instance->ShiftPitch(200);  // held at 100000 Hz
  ASSERT_TRUE(instance->Start(false, false));
  EXPECT_NEAR(SoundingFrames(20000), 2205 * 44100 / 100000.0, 1);
}

TEST_F(DSoundManagerPlayTest, ChannelsRunOutAndReleasedOnesAreTakenOver) {
  const int id = LoadConstant(441);
  std::vector<SoundInstance*> looping;
  for (int i = 0; i < DSoundManager::kChannelCount - 1; ++i) {
    SoundInstance* instance = manager_.CreateInstance(id);
    ASSERT_NE(instance, nullptr) << i;
    instance->Start(true, false);
    looping.push_back(instance);
  }
  SoundInstance* once = manager_.CreateInstance(id);
  ASSERT_NE(once, nullptr);
  once->Start(false, true);
  EXPECT_EQ(manager_.CreateInstance(id), nullptr);
  RenderLeft(1000);                                 // the fire-and-forget sound ends
  EXPECT_NE(manager_.CreateInstance(id), nullptr);  // its channel, within the same second
  EXPECT_EQ(manager_.CreateInstance(id), nullptr);
  looping[5]->Discard();
  EXPECT_NE(manager_.CreateInstance(id), nullptr);
  manager_.FreeAllInstances();
  EXPECT_NE(manager_.CreateInstance(id), nullptr);
}

TEST_F(DSoundManagerPlayTest, TheLoadingThreadFillsSlotsWhileTheMainThreadPlaysThem) {
  folder_.Write("tone.wav", WaveFile16(1, 44100, std::vector<int16_t>(441, 8192)));
  std::thread loading([this] {
    for (int round = 0; round < 20; ++round) {
      for (int id = 0; id < 8; ++id) manager_.OpenSoundAt(id, "tone");
      for (int id = 0; id < 8; ++id) manager_.FreeSound(id);
    }
  });
  // Under ThreadSanitizer this shows that the two threads never touch a slot unguarded.
  for (int i = 0; i < 2000; ++i) {
    if (SoundInstance* instance = manager_.CreateInstance(static_cast<unsigned>(i % 8))) {
      instance->Start(false, false);
      instance->Discard();
    }
    manager_.LoadedSoundCount();
    RenderLeft(16);
  }
  loading.join();
  EXPECT_EQ(manager_.LoadedSoundCount(), 0);
}

TEST_F(DSoundManagerPlayTest, TheSystemVolumeIsTheMixersMasterGainInWaveOutSteps) {
  EXPECT_EQ(manager_.SystemVolume(), 1.0);
  manager_.SetSystemVolume(0.5);
  EXPECT_EQ(manager_.SystemVolume(), 32767.0 / 65535);
  EXPECT_FLOAT_EQ(mixer_->MasterGain(), 32767.0f / 65535);
  manager_.SetSystemVolume(7);
  EXPECT_EQ(manager_.SystemVolume(), 1.0);
  EXPECT_EQ(mixer_->MasterGain(), 1.0f);
}

}  // namespace
