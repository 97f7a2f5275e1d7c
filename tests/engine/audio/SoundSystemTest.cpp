#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "ManualClock.h"
#include "SoundLibTestSupport.h"
#include "ThreadSleeps.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundSystem.h"

namespace {

using Sound::Sound_t;
using Sound::SoundSystem;

constexpr int16_t kLevel = 16384;

// A started system whose worker runs on a clock that the test moves, from 100 ms before
// the wrap of its millisecond count, playing into a mixer that the test renders.
class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_.now = 0xFFFFFF9Cu;
    const auto before = Lumo::Testing::ThreadsBeforeAStart();
    system_.Start(2, kLibraryRate, 16);
    worker_ = Lumo::Testing::ThreadStartedSince(before);
  }

  // Waits until the worker sleeps in its wait for its events.
  void AwaitWorkerRest() {
    ASSERT_TRUE(WaitUntil([&] { return Lumo::Testing::WaitsForACondition(worker_); })) << "the worker never rests";
  }

  // Waits until the worker has looked at the clock at the time it shows now and done what that
  // time asks: a read of the clock comes before its wait and after it, and what a tick does comes
  // between the read after a wait and the next one, so three reads from now on hold one whole
  // look. A worker that rests in a wait with no time limit looks no more.
  void AwaitWorkerLookAtTheClock() {
    const int reads = clock_.reads;
    const auto looked = [&] { return clock_.reads >= reads + 3; };
    ASSERT_TRUE(WaitUntil([&] {
      if (looked()) return true;
      const auto wait = Lumo::Testing::FutexWaitOf(worker_);
      return wait && !wait->timed && !wait->lock;
    }));
    ASSERT_TRUE(looked()) << "the worker rests without a look at the clock";
  }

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
  ManualClock clock_;
  SoundSystem system_{clock_, mixer_};
  std::string worker_;
};

TEST_F(SoundSystemTest, AnEndedSoundStaysListedUnlessItIsToBeDeletedAfterPlay) {
  const int kept = Play("Group=Effect\r\n");
  const int dropped = Play("Group=Effect\r\nDelAfterPlay=1\r\n");
  ASSERT_TRUE(system_.IsSoundPlaying(kept));
  ASSERT_TRUE(system_.IsSoundPlaying(dropped));
  Render(*mixer_, 200);
  EXPECT_FALSE(system_.IsSoundPlaying(kept));
  EXPECT_FALSE(system_.IsSoundPlaying(dropped));

  // The worker answers both ends; the deleted one is gone at its next look at the list.
  ASSERT_TRUE(WaitUntil([&] { return ended_ == 2 && system_.SoundCount() == 1; }));
  system_.PlaySound(dropped, 0);
  EXPECT_FALSE(system_.IsSoundPlaying(dropped));
  system_.PlaySound(kept, 0);
  EXPECT_TRUE(system_.IsSoundPlaying(kept));
  EXPECT_EQ(Render(*mixer_, 1)[0], kLevel / 32768.0f);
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

TEST_F(SoundSystemTest, AStopWithAFadeTakesOneStepAtEachTickOfTheClock) {
  // The worker's first tick comes at once, and it answers a sound's end only after that
  // tick: once this end is answered, the next tick is 20 ms of the clock away.
  Play("Group=Effect\r\n", 10);
  Render(*mixer_, 20);
  ASSERT_TRUE(WaitUntil([&] { return ended_ == 1; }));

  const int id = Play("Group=Effect\r\nIsLoop=1\r\n");
  ASSERT_EQ(HeardVolume(*mixer_, kLevel), 0);
  system_.StopSound(id, 200, true);
  // Ten steps of (-9000 - 0) / 10, one at each tick; ticks the worker missed come as one.
  // The tenth ends the fade and stops the sound.
  const struct {
    uint32_t advanceMs;
    int heard;
  } steps[] = {{20, -900},  {20, -1800}, {20, -2700}, {20, -3600}, {20, -4500},
               {20, -5400}, {20, -6300}, {60, -7200}, {20, -8100}, {20, -10000}};
  int before = 0;
  for (const auto& step : steps) {
    clock_.now += step.advanceMs;
    ASSERT_TRUE(WaitUntil([&] { return HeardVolume(*mixer_, kLevel) != before; })) << step.heard;
    before = HeardVolume(*mixer_, kLevel);
    EXPECT_EQ(before, step.heard);
  }
  EXPECT_FALSE(system_.IsSoundPlaying(id));
  ASSERT_TRUE(WaitUntil([&] { return system_.SoundCount() == 1; }));  // the faded one is deleted
}

TEST_F(SoundSystemTest, TheTimerRestsWhileNothingFadesAndAFadeBegunMeanwhileKeepsItsTicks) {
  // The worker's ticks fall 20 ms apart from its start; while nothing fades it does not even
  // look at the clock.
  const int id = Play("Group=Effect\r\nIsLoop=1\r\n");
  // At rest it waits with no time limit: nothing but an event wakes it to read the clock.
  const auto expectResting = [&] {
    AwaitWorkerRest();
    const auto wait = Lumo::Testing::FutexWaitOf(worker_);
    ASSERT_TRUE(wait) << "the worker woke with nothing to do";
    EXPECT_FALSE(wait->timed) << "the worker's timer runs on while nothing fades";
  };
  expectResting();

  // A fade begun between two ticks takes its first step at the next one, not at once and not
  // 20 ms after it began; two steps of 4500 each way. Between ticks the worker looks at the
  // clock before the test listens, so a step taken too soon is heard.
  const auto expectHeard = [&](uint32_t sinceStart, int heard) {
    clock_.now = 0xFFFFFF9Cu + sinceStart;
    if (sinceStart % 20 != 0) {
      AwaitWorkerLookAtTheClock();
      EXPECT_EQ(HeardVolume(*mixer_, kLevel), heard) << sinceStart;
    } else {
      ASSERT_TRUE(WaitUntil([&] { return HeardVolume(*mixer_, kLevel) == heard; })) << sinceStart;
    }
  };
  clock_.now = 0xFFFFFF9Cu + 50;
  system_.StopSound(id, 40, false);
  expectHeard(59, 0);
  expectHeard(60, -4500);
  expectHeard(79, -4500);
  expectHeard(80, -10000);  // the fade-out ends and stops the sound
  EXPECT_FALSE(system_.IsSoundPlaying(id));
  expectResting();

  clock_.now = 0xFFFFFF9Cu + 135;
  system_.PlaySound(id, 40);
  expectHeard(139, -9000);
  expectHeard(140, -4500);
  expectHeard(160, 0);
  expectResting();
}

TEST_F(SoundSystemTest, SoundsBeyondTheSixtiethAreWatchedOnlyOnceAPlaceIsFree) {
  std::vector<int> ids;
  for (size_t i = 0; i <= SoundSystem::kWatchedSounds; ++i) ids.push_back(Play("Group=Effect\r\n", 50));
  Render(*mixer_, 100);
  ASSERT_TRUE(WaitUntil([&] { return ended_ >= 60; }));
  AwaitWorkerRest();      // having answered every end it watches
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
  ManualClock clock;
  auto silent = std::make_unique<SoundSystem>(clock);
  silent->Start(2, kLibraryRate, 16);
  driver ? ::setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(silent->HasDevice());
  auto description = DescriptionWithWave("Group=Effect\r\n", ConstantWave(kLevel, 10));
  EXPECT_EQ(silent->CreateStaticSound(*description), nullptr);
  EXPECT_FALSE(silent->IsSoundPlaying(1));

  auto failed = std::make_unique<SoundSystem>(clock, Lumo::SoundMixer::Create(kLibraryRate));
  EXPECT_EQ(SoundErrorCodeOf([&] { failed->Start(3, kLibraryRate, 16); }), 4u);
  EXPECT_EQ(SoundErrorCodeOf([&] { failed->Start(2, kLibraryRate, 12); }), 4u);
  EXPECT_EQ(SoundErrorCodeOf([&] { failed->Start(65538, kLibraryRate, 16); }), 4u);
  auto idle = std::make_unique<SoundSystem>(clock);

  // A worker left waiting would hang the test.
  for (auto* system : {&silent, &failed, &idle}) system->reset();
}

}  // namespace
