#include <gtest/gtest.h>

#include "ManualClock.h"
#include "engine/base/BusyDepth.h"
#include "engine/base/Clock.h"
#include "engine/base/HighResStopwatch.h"
#include "engine/base/Profiler.h"

namespace {

using namespace Lumo;

// A clock that reads the ticks the test sets and moves on by its step at every reading.
class TickClock : public Clock {
 public:
  explicit TickClock(std::uint64_t step = 0) : step_(step) {}
  std::uint64_t Nanoseconds() override { return ticks += step_; }
  void Sleep(std::uint32_t) override {}
  std::uint64_t ticks = 0;

 private:
  std::uint64_t step_;
};

// Time stamps that stand still while the test moves them, measured against a reference
// that passes a millisecond at each reading: the tick-rate measurement then sees no ticks
// and falls back to one tick per second, so milliseconds are ticks x 1000.
class ProfilerTest : public ::testing::Test {
 protected:
  void SetUp() override { profiler_.Reset(false); }
  void Queue(const char* section, std::uint64_t tick, bool start) { profiler_.QueueEvent({section, tick, start}); }

  TickClock stamps_;
  TickClock reference_{1'000'000};
  SectionProfiler profiler_{stamps_, reference_};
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
  stamps_.ticks = 8;
  profiler_.ComputeResults();
  EXPECT_FALSE(profiler_.IsOn());
  EXPECT_EQ(profiler_.ReportText(),
            "Total Time: 8000.00\n"
            "Apply (1 calls, %50.00 time): 4000.00 (4000.00 avg, 4000.00 longest)\n"
            "Draw (2 calls, %37.50 time): 3000.00 (1500.00 avg, 2000.00 longest)\n");
}

TEST_F(ProfilerTest, AReportWithoutEventsIsTheTotalAlone) {
  stamps_.ticks = 3;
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

TEST(TickRateTest, CountsTicksOverOneHundredthOfASecond) {
  TickClock stamps(7);
  TickClock reference(1'000'000);
  EXPECT_EQ(MeasureTickRate(stamps, reference), 700);  // 7 ticks between the two readings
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
  ManualClock clock;
  HighResStopwatch stopwatch(clock);
  EXPECT_EQ(stopwatch.ElapsedMs(), 0.0);
  stopwatch.Stop();  // not running: nothing to freeze
  stopwatch.Start();
  clock.now += 12;
  EXPECT_EQ(stopwatch.ElapsedMs(), 12.0);
  clock.now += 3;
  stopwatch.Stop();
  clock.now += 40;
  EXPECT_EQ(stopwatch.ElapsedMs(), 15.0);
  stopwatch.Start();
  clock.now += 1;
  EXPECT_EQ(stopwatch.ElapsedMs(), 1.0);
}

}  // namespace
