#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"
#include "platform/SingleInstance.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }
  TempFolder folder_;
};

TEST_F(SingleInstanceTest, ASecondCopyFindsTheLockAndKnocks) {
  auto first = Platform::SingleInstance::Acquire("Zentaria Mahjong");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->TakeNotification());
  EXPECT_FALSE(Platform::SingleInstance::Acquire("Zentaria Mahjong"));
  EXPECT_TRUE(Platform::SingleInstance::NotifyRunning("Zentaria Mahjong"));
  EXPECT_TRUE(first->TakeNotification());
  EXPECT_FALSE(first->TakeNotification());

  auto other = Platform::SingleInstance::Acquire("Another Game");  // other products run beside it
  EXPECT_TRUE(other);
}

TEST_F(SingleInstanceTest, TheLockGoesWithItsHolder) {
  Platform::SingleInstance::Acquire("Game").reset();
  auto again = Platform::SingleInstance::Acquire("Game");
  EXPECT_TRUE(again);
  again.reset();
  EXPECT_FALSE(Platform::SingleInstance::NotifyRunning("Game"));  // nobody listens any more
}

TEST_F(SingleInstanceTest, NamesFromOutsideStayInTheRuntimeFolder) {
  auto odd = Platform::SingleInstance::Acquire("../../escape");
  ASSERT_TRUE(odd);
  EXPECT_TRUE(Platform::SingleInstance::NotifyRunning("../../escape"));
  EXPECT_TRUE(odd->TakeNotification());
  EXPECT_FALSE(std::filesystem::exists(folder_.Path().parent_path().parent_path() / "escapeMutex.lock"));
}

}  // namespace
