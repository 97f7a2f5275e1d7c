/*
 * Builds the sound manager with false for its device, so the bookkeeping of slots, levels and
 * channels is tested without any output or sound file. Slots run from 0 to 255 and hold base
 * settings; an instance takes one of kChannelCount channels and keeps it until it is discarded,
 * freed with all others, or ended as an auto-release one. Each test has a manager of its own, so
 * no channel or volume carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/DSoundManager.h"

namespace {

using Lumo::DSoundManager;
using Lumo::SoundInstance;

TEST(DSoundManagerTest, WithoutADeviceEveryLoadSucceedsAndEverySlotReadsFree) {
  DSoundManager manager(false);
  EXPECT_FALSE(manager.IsReady());
  EXPECT_TRUE(manager.OpenSoundAt(3, "no/such/file.wav"));
  EXPECT_FALSE(manager.OpenSoundAt(256, "x.wav"));
  EXPECT_FALSE(manager.OpenSoundAt(-1, "x.wav"));
  EXPECT_EQ(manager.OpenSoundFile("sounds/click.ogg"), 255);
  EXPECT_EQ(manager.OpenSoundFile("sounds/click.ogg"), 255);  // nothing was recorded, same slot again
  // The successful load into slot 3 left no record either: the count stays 0 and the search still
  // begins at slot 0.
  EXPECT_EQ(manager.FirstFreeSoundId(), 0);
  EXPECT_EQ(manager.LoadedSoundCount(), 0);
  EXPECT_FALSE(manager.SetSoundBaseVolume(256, 0.5));
  EXPECT_FALSE(manager.SetSoundBasePan(1000, 10));
  EXPECT_EQ(manager.CreateInstance(256), nullptr);
  manager.SetOverallVolume(0.25);
  EXPECT_EQ(manager.OverallVolume(), 0.25);
  manager.SetSystemVolume(0.5);
  EXPECT_EQ(manager.SystemVolume(), 0.5);
}

TEST(DSoundManagerTest, SilentInstancesKeepTheirLevelsAndNeverStart) {
  DSoundManager manager(false);
  // Slot 7 was never loaded, yet it takes a base volume and yields an instance.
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

TEST(DSoundManagerTest, ChannelsRunOutAndDiscardedOnesAreReused) {
  DSoundManager manager(false);
  std::vector<SoundInstance*> looping;
  for (int i = 0; i < DSoundManager::kChannelCount; ++i) {
    SoundInstance* instance = manager.CreateInstance(0);
    ASSERT_NE(instance, nullptr) << i;
    instance->Start(true, false);
    looping.push_back(instance);
  }
  // With every channel held, the answer is null; no running instance is replaced.
  EXPECT_EQ(manager.CreateInstance(0), nullptr);
  looping[5]->Discard();
  EXPECT_NE(manager.CreateInstance(0), nullptr);  // channel 5 again
  EXPECT_EQ(manager.CreateInstance(0), nullptr);
  manager.FreeAllInstances();
  EXPECT_NE(manager.CreateInstance(0), nullptr);
}

TEST(DSoundManagerTest, AutoReleaseInstancesCountAsReleasedOnceStartedEvenAfterAHaltOfAll) {
  DSoundManager manager(false);
  for (int i = 0; i < DSoundManager::kChannelCount; ++i) {
    SoundInstance* instance = manager.CreateInstance(0);
    ASSERT_NE(instance, nullptr);
    instance->Start(false, i == 9);  // one fire-and-forget sound among looping ones
  }
  manager.HaltAllInstances();
  // The auto-release one has ended at once: its channel is taken over within the second.
  EXPECT_NE(manager.CreateInstance(0), nullptr);
  // Exactly one channel came free: instances started without auto-release keep theirs through the
  // halt.
  EXPECT_EQ(manager.CreateInstance(0), nullptr);
}

}  // namespace
