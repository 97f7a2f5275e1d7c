/*
 * Pins crt::srand and crt::rand to known values, to the range 0 to kRandMax and to one state per
 * thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "lib/CRandom.h"

namespace {

TEST(CRandomTest, FollowsTheClassicSequenceInRange) {
  crt::srand(1);
  EXPECT_EQ(crt::rand(), 41);
  EXPECT_EQ(crt::rand(), 18467);
  EXPECT_EQ(crt::rand(), 6334);
  crt::srand(548485);
  const int first = crt::rand();
  crt::srand(548485);
  EXPECT_EQ(crt::rand(), first);
  for (int i = 0; i < 100000; ++i) {
    const int value = crt::rand();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, crt::kRandMax);
  }
}

TEST(CRandomTest, EachThreadHasItsOwnSequence) {
  crt::srand(12345);
  int other = -1;
  std::thread([&] { other = crt::rand(); }).join();
  EXPECT_EQ(other, 41);  // a new thread starts at seed 1
  crt::srand(12345);
  const int mine = crt::rand();
  crt::srand(12345);
  // Seeding in another thread must not disturb the sequence seeded here, so the next value is
  // still mine.
  std::thread([] { crt::srand(7); }).join();
  EXPECT_EQ(crt::rand(), mine);
}

}  // namespace
