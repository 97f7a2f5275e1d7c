/*
 * Checks that a named lock has one holder at a time and that a knock sent by name reaches that
 * holder. A knock shows in two ways: it rings the callback given to HearKnocks and leaves a
 * notification for TakeNotification. The callback runs on another thread, so the tests wait on the
 * bell before they take the notification. The fixture points XDG_RUNTIME_DIR at its own temporary
 * folder before each test body runs.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "StallWatch.h"
#include "TempFolder.h"
#include "platform/SingleInstance.h"

namespace {

// Counts the knocks a listener heard, each rung from the listener's own thread.
class KnockBell {
 public:
  std::function<void()> Ringer() {
    return [this] {
      const std::lock_guard lock(mutex_);
      ++rings_;
      rung_.notify_all();
    };
  }
  // Waits until the bell has rung that many times in all; false when it stops short.
  bool WaitFor(int rings) {
    std::unique_lock lock(mutex_);
    // The count is a running total, tested before the first sleep, so a ring that came before the
    // call still counts.
    return rung_.wait_for(lock, Lumo::Testing::StallLimit(), [&] { return rings_ >= rings; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable rung_;
  int rings_ = 0;
};

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }
  TempFolder folder_;
};

TEST_F(SingleInstanceTest, ASecondCopyFindsTheLockAndItsKnockIsHeardAtOnce) {
  auto first = Platform::SingleInstance::Acquire("Zentaria Mahjong");
  ASSERT_TRUE(first);
  KnockBell bell;
  first->HearKnocks(bell.Ringer());
  EXPECT_FALSE(first->TakeNotification());
  EXPECT_FALSE(Platform::SingleInstance::Acquire("Zentaria Mahjong"));
  for (int knock = 1; knock <= 2; ++knock) {
    EXPECT_TRUE(Platform::SingleInstance::NotifyRunning("Zentaria Mahjong"));
    ASSERT_TRUE(bell.WaitFor(knock)) << "knock " << knock << " rings the bell";
    EXPECT_TRUE(first->TakeNotification());
    // Taking a notification uses it up, so one knock answers true once.
    EXPECT_FALSE(first->TakeNotification());
  }

  auto other = Platform::SingleInstance::Acquire("Another Game");  // other products run beside it
  EXPECT_TRUE(other);
}

TEST_F(SingleInstanceTest, AKnockBeforeTheListeningWaitsForIt) {
  auto first = Platform::SingleInstance::Acquire("Game");
  ASSERT_TRUE(first);
  EXPECT_TRUE(Platform::SingleInstance::NotifyRunning("Game"));
  // Until HearKnocks is called the knock is accepted but leaves nothing to take.
  EXPECT_FALSE(first->TakeNotification());
  KnockBell bell;
  first->HearKnocks(bell.Ringer());
  ASSERT_TRUE(bell.WaitFor(1));
  EXPECT_TRUE(first->TakeNotification());
}

TEST_F(SingleInstanceTest, TheLockGoesWithItsHolder) {
  // The holder is dropped within this statement, which must free the name for the next Acquire.
  Platform::SingleInstance::Acquire("Game").reset();
  auto again = Platform::SingleInstance::Acquire("Game");
  EXPECT_TRUE(again);
  KnockBell bell;
  again->HearKnocks(bell.Ringer());
  again.reset();  // the listening ends with it
  EXPECT_FALSE(Platform::SingleInstance::NotifyRunning("Game"));  // nobody listens any more
  EXPECT_TRUE(Platform::SingleInstance::Acquire("Game"));
}

TEST_F(SingleInstanceTest, NamesFromOutsideStayInTheRuntimeFolder) {
  auto odd = Platform::SingleInstance::Acquire("../../escape");
  ASSERT_TRUE(odd);
  KnockBell bell;
  odd->HearKnocks(bell.Ringer());
  EXPECT_TRUE(Platform::SingleInstance::NotifyRunning("../../escape"));
  ASSERT_TRUE(bell.WaitFor(1));
  EXPECT_TRUE(odd->TakeNotification());
  // Joined unchanged to the runtime folder, the name would climb two levels, so a stray lock file
  // would appear there.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path().parent_path().parent_path() / "escapeMutex.lock"));
}

}  // namespace
