/*
 * Checks how long a skipped frame should wait so that the frame loop keeps the display's beat.
 * Times are passed in as nanoseconds, so no test sleeps or reads a clock.
 */
#include <gtest/gtest.h>

#include "platform/FramePacer.h"

namespace {

constexpr uint64_t kMs = 1'000'000;

TEST(FramePacerTest, ASkippedFrameEndsOnTheNextRefreshAfterTheLastFrame) {
  Platform::FramePacer pacer;
  pacer.Start(true, 50);  // a refresh every 20 ms
  pacer.Shown(1000 * kMs);
  EXPECT_EQ(pacer.Skip(1005 * kMs), 15 * kMs) << "the rest of the refresh after the shown frame";
  EXPECT_EQ(pacer.Skip(1020 * kMs), 20 * kMs) << "on the refresh itself: the next one";
  // Refreshes fall at 1020, 1040, 1060 and 1080 ms, so 5 ms remain from 1075.
  EXPECT_EQ(pacer.Skip(1075 * kMs), 5 * kMs) << "late past a refresh: the one after it, on the same beat";
  pacer.Shown(1081 * kMs);
  EXPECT_EQ(pacer.Skip(1090 * kMs), 11 * kMs) << "a shown frame sets the beat again";
}

TEST(FramePacerTest, WithoutVerticalSyncNothingWaitsAndAnUnknownRateCountsAsSixty) {
  Platform::FramePacer pacer;
  pacer.Start(false, 60);
  pacer.Shown(0);
  EXPECT_EQ(pacer.Skip(kMs), 0u);
  pacer.Start(true, 0);
  pacer.Shown(0);
  // A sixtieth of a second is 16,666,666 ns in whole numbers, less the 1 ms already gone.
  EXPECT_EQ(pacer.Skip(kMs), 1'000'000'000u / 60 - kMs);
}

}  // namespace
