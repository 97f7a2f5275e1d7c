#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "SoundLibTestSupport.h"
#include "audio/Sound.h"
#include "audio/SoundSystem.h"

namespace {

using Sound::Sound_t;
using Sound::SoundSystem;
using namespace std::chrono_literals;

constexpr int16_t kLevel = 16384;

// A started system whose worker runs, playing into a mixer that the test renders.
class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { system_.Start(2, kLibraryRate, 16); }

  Sound_t* Make(const std::string& text, const std::string& wav) {
    descriptions_.push_back(DescriptionWithWave(text, wav));
    return system_.CreateStaticSound(*descriptions_.back(), [this](int) { ++ended_; });
  }
  // Plays a sound and returns its id.
  int Play(const std::string& text, int frames = 100) {
    Sound_t* sound = Make(text, ConstantWave(kLevel, frames));
    if (!sound) return 0;
    system_.PlaySound(sound->Id(), 0);
    return sound->Id();
  }

  std::shared_ptr<Lumo::SoundMixer> mixer_ = Lumo::SoundMixer::Create(kLibraryRate);
  std::vector<std::unique_ptr<Sound::SoundDescr_t>> descriptions_;
  std::atomic<int> ended_{0};
  SoundSystem system_{mixer_};
};

TEST_F(SoundSystemTest, AnEndedSoundStaysListedUnlessItIsToBeDeletedAfterPlay) {
  const int kept = Play("Group=Effect\r\n");
  const int dropped = Play("Group=Effect\r\nDelAfterPlay=1\r\n");
  ASSERT_TRUE(system_.IsSoundPlaying(kept));
  ASSERT_TRUE(system_.IsSoundPlaying(dropped));
  RenderFrames(*mixer_, 200);
  EXPECT_FALSE(system_.IsSoundPlaying(kept));
  EXPECT_FALSE(system_.IsSoundPlaying(dropped));

  // The worker answers both ends; the deleted one is gone at its next look at the list.
  ASSERT_TRUE(WaitUntil([&] { return ended_ == 2 && system_.SoundCount() == 1; }));
  system_.PlaySound(dropped, 0);
  EXPECT_FALSE(system_.IsSoundPlaying(dropped));
  system_.PlaySound(kept, 0);
  EXPECT_TRUE(system_.IsSoundPlaying(kept));
  EXPECT_EQ(RenderFrames(*mixer_, 1)[0], kLevel / 32768.0f);
}

TEST_F(SoundSystemTest, StoppingAGroupMarksEverySoundButStopsOnlyTheGroup) {
  const int effect = Play("Group=Effect\r\nIsLoop=1\r\n");
  const int music = Play("Group=Music\r\nIsLoop=1\r\n");
  const int world = Play("Group=World\r\nIsLoop=1\r\n");
  const int interf = Play("Group=Interf\r\nIsLoop=1\r\n");

  system_.StopGroup(Sound::kGroupEffect, 0);
  EXPECT_FALSE(system_.IsSoundPlaying(effect));
  EXPECT_TRUE(system_.IsSoundPlaying(music));
  ASSERT_TRUE(WaitUntil([&] { return system_.SoundCount() == 3; }));

  // Every group but World; the Music sound was marked before and goes once stopped.
  system_.StopGroup(Sound::kGroupAllButWorld, 0);
  EXPECT_FALSE(system_.IsSoundPlaying(music));
  EXPECT_FALSE(system_.IsSoundPlaying(interf));
  EXPECT_TRUE(system_.IsSoundPlaying(world));
  ASSERT_TRUE(WaitUntil([&] { return system_.SoundCount() == 1; }));

  // The World sound carries its mark too: a plain stop deletes it.
  system_.StopSound(world, 0, false);
  ASSERT_TRUE(WaitUntil([&] { return system_.SoundCount() == 0; }));
}

TEST_F(SoundSystemTest, AStopWithAFadeRunsOnTheWorkersTimer) {
  const int id = Play("Group=Effect\r\nIsLoop=1\r\n");
  const auto start = std::chrono::steady_clock::now();
  system_.StopSound(id, 200, true);
  std::vector<int> heard;
  ASSERT_TRUE(WaitUntil([&] {
    heard.push_back(HeardVolume(*mixer_, kLevel));
    return !system_.IsSoundPlaying(id);
  }));
  // Ten steps on ticks 20 ms apart; the ticks keep their own rhythm, so the first step
  // may come at a tick that was already due, and the last at least 160 ms later.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 160ms);
  EXPECT_TRUE(std::is_sorted(heard.rbegin(), heard.rend()));
  EXPECT_GE(std::set<int>(heard.begin(), heard.end()).size(), 5u);  // steps, not a jump
  EXPECT_EQ(HeardVolume(*mixer_, kLevel), -10000);
  ASSERT_TRUE(WaitUntil([&] { return system_.SoundCount() == 0; }));
}

TEST_F(SoundSystemTest, SoundsBeyondTheSixtiethAreWatchedOnlyOnceAPlaceIsFree) {
  std::vector<int> ids;
  for (size_t i = 0; i <= SoundSystem::kWatchedSounds; ++i) ids.push_back(Play("Group=Effect\r\n", 50));
  RenderFrames(*mixer_, 100);
  ASSERT_TRUE(WaitUntil([&] { return ended_ == 60; }));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(ended_, 60);  // the last one's end is not answered

  // Deleting a stopped sound frees its place; the waiting end is answered then.
  system_.StopSound(ids.front(), 0, true);
  ASSERT_TRUE(WaitUntil([&] { return ended_ == 61; }));
}

TEST(SoundSystemStartTest, EveryStateStopsAtOnce) {
  // Started without an audio output: no device, no sounds, and the worker still ends.
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string oldDriver = driver ? driver : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto silent = std::make_unique<SoundSystem>();
  silent->Start(2, kLibraryRate, 16);
  driver ? ::setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(silent->HasDevice());
  auto description = DescriptionWithWave("Group=Effect\r\n", ConstantWave(kLevel, 10));
  EXPECT_EQ(silent->CreateStaticSound(*description), nullptr);
  EXPECT_FALSE(silent->IsSoundPlaying(1));

  auto failed = std::make_unique<SoundSystem>(Lumo::SoundMixer::Create(kLibraryRate));
  EXPECT_EQ(SoundErrorCodeOf([&] { failed->Start(3, kLibraryRate, 16); }), 4u);
  EXPECT_EQ(SoundErrorCodeOf([&] { failed->Start(2, kLibraryRate, 12); }), 4u);
  EXPECT_EQ(SoundErrorCodeOf([&] { failed->Start(65538, kLibraryRate, 16); }), 4u);
  auto idle = std::make_unique<SoundSystem>();

  for (auto* system : {&silent, &failed, &idle}) {
    const auto start = std::chrono::steady_clock::now();
    system->reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  }
}

}  // namespace
