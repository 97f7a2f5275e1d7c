#include <gtest/gtest.h>

#include "engine/base/BusyDepth.h"
#include "engine/base/HighResStopwatch.h"
#include "engine/base/Profiler.h"
#include "engine/base/TimeSources.h"

namespace {

using namespace Lumo;

std::uint64_t gFakeTick = 0;
std::uint64_t FakeTicks() { return gFakeTick; }

// A clock that stands still while the test moves it: the tick-rate measurement then sees
// no ticks and falls back to one tick per second, so milliseconds are ticks x 1000.
class ProfilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFakeTick = 0;
    SetTimeStampSource(FakeTicks);
    profiler_.Reset(false);
  }
  void TearDown() override { SetTimeStampSource(nullptr); }
  void Queue(const char* section, std::uint64_t tick, bool start) { profiler_.QueueEvent({section, tick, start}); }

  SectionProfiler profiler_;
};

TEST_F(ProfilerTest, TimesNestedEntriesOnceFromTheOutermost) {
  Queue("A", 0, true);
  Queue("A", 10, true);
  Queue("A", 20, false);
  Queue("A", 30, false);
  Queue("Missing", 40, false);  // a stop without a record changes nothing
  profiler_.FlushEvents();
  ASSERT_EQ(profiler_.Records().size(), 1u);
  const ProfileRecord& record = profiler_.Records().at("A");
  EXPECT_EQ(record.calls, 2);
  EXPECT_EQ(record.accumulatedTicks, 30u);
  EXPECT_EQ(record.longest, 30.0);
  EXPECT_EQ(record.depth, 0);
}

TEST_F(ProfilerTest, ReportsSectionsAlphabeticallyIgnoringCase) {
  Queue("Draw", 0, true);
  Queue("Draw", 2, false);
  Queue("DRAW", 4, true);
  Queue("draw", 5, false);
  Queue("Apply", 1, true);
  Queue("Apply", 5, false);
  gFakeTick = 8;
  profiler_.ComputeResults();
  EXPECT_FALSE(profiler_.IsOn());
  EXPECT_EQ(profiler_.ReportText(),
            "Total Time: 8000.00\n"
            "Apply (1 calls, %50.00 time): 4000.00 (4000.00 avg, 4000.00 longest)\n"
            "Draw (2 calls, %37.50 time): 3000.00 (1500.00 avg, 2000.00 longest)\n");
}

TEST_F(ProfilerTest, AReportWithoutEventsIsTheTotalAlone) {
  gFakeTick = 3;
  profiler_.ComputeResults();
  EXPECT_EQ(profiler_.ReportText(), "Total Time: 3000.00\n");
}

TEST_F(ProfilerTest, QueuesOnlyWhileRecording) {
  profiler_.Reset(true);
  EXPECT_FALSE(profiler_.IsOn());
  profiler_.QueueEvent("A", true);
  profiler_.FlushEvents();
  EXPECT_TRUE(profiler_.Records().empty());
  profiler_.Reset(false);
  profiler_.QueueEvent("A", true);
  profiler_.FlushEvents();
  EXPECT_EQ(profiler_.Records().size(), 1u);
}

std::uint64_t SteppingTicks() { return gFakeTick += 7; }

TEST(TickRateTest, CountsTicksOverOneHundredthOfASecond) {
  SetTimeStampSource(SteppingTicks);
  EXPECT_EQ(MeasureTickRate(), 700);  // 7 ticks between the two readings
  SetTimeStampSource(nullptr);
}

TEST(BusyDepthTest, NeverGoesBelowZero) {
  EXPECT_EQ(AdjustBusyDepth(true), 0);
  EXPECT_EQ(AdjustBusyDepth(false), 1);
  EXPECT_EQ(AdjustBusyDepth(false), 2);
  EXPECT_EQ(AdjustBusyDepth(true), 1);
  EXPECT_EQ(AdjustBusyDepth(true), 0);
  EXPECT_EQ(AdjustBusyDepth(true), 0);
}

TEST(HighResStopwatchTest, FreezesWhenStopped) {
  HighResStopwatch stopwatch;
  EXPECT_EQ(stopwatch.ElapsedMs(), 0.0);
  stopwatch.Start();
  const double running = stopwatch.ElapsedMs();
  EXPECT_GE(stopwatch.ElapsedMs(), running);
  stopwatch.Stop();
  const double stopped = stopwatch.ElapsedMs();
  EXPECT_GE(stopped, running);
  EXPECT_EQ(stopwatch.ElapsedMs(), stopped);
  EXPECT_EQ(stopwatch.ElapsedMs(), stopped);
}

}  // namespace
