#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AppTestFixture.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetManager.h"

namespace {

using Lumo::LumoAppBase;

// A widget that changes every update, so every draw has something to paint.
class BusyWidget : public Lumo::Widget {
 public:
  void Tick() override {
    Widget::Tick();
    Invalidate();
  }
  void Paint(Lumo::Graphics& graphics) override {
    graphics.SetPaintColor({tickCount % 256, 0, 0, 255});
    graphics.PaintBox(0, 0, width, height);
  }
};

class DeletionWitness : public Lumo::Widget {
 public:
  explicit DeletionWitness(bool& deleted) : deleted_(deleted) {}
  ~DeletionWitness() override { deleted_ = true; }

 private:
  bool& deleted_;
};

// The application on a fake clock with a fake display: a present counts and, when a refresh
// rate is set, waits for the next vertical blank of that rate.
class LoopApp : public LumoAppBase {
 public:
  explicit LoopApp(ManualClock& clock) : LumoAppBase(clock), clock_(clock) {
    widgetManager->screenImage = &screen_;
    screen_.MakeBlank(64, 48);
  }

  using LumoAppBase::extraSleepWhileLoading;
  using LumoAppBase::mainThreadId;
  using LumoAppBase::PumpUntilUpdate;
  using LumoAppBase::QueuedInputCount;

  void PresentFrame() override {
    ++presents;
    if (vsyncHertz > 0) {
      nextVsync_ = std::max(nextVsync_, static_cast<double>(clock_.now));
      nextVsync_ += 1000.0 / vsyncHertz;
      clock_.now = static_cast<uint32_t>(std::ceil(nextVsync_));
    } else {
      clock_.now += presentMs;
    }
  }
  void AdvanceFrame() override {
    LumoAppBase::AdvanceFrame();
    if (onUpdate) onUpdate();
  }

  // Steps the loop until the clock reaches that time. Steps that neither sleep nor present
  // still take a little time: a millisecond for every twenty of them.
  void RunFor(uint32_t milliseconds) {
    const uint32_t end = clock_.now + milliseconds;
    bool updated = false;
    int idleSteps = 0;
    while (static_cast<int32_t>(end - clock_.now) > 0) {
      const uint32_t before = clock_.now;
      if (!PumpStep(updated)) break;
      idleSteps = clock_.now == before ? idleSteps + 1 : 0;
      if (idleSteps == 20) {
        ++clock_.now;
        idleSteps = 0;
      }
    }
  }

  int presents = 0;
  int vsyncHertz = 0;      // 0: presents never wait for a vertical blank
  uint32_t presentMs = 0;  // what a present takes without one
  std::function<void()> onUpdate;

 private:
  ManualClock& clock_;
  Lumo::MemoryImage screen_;
  double nextVsync_ = 0;
};

class FrameLoopTest : public AppTest {
 protected:
  void Busy() {
    busy_.SetBounds(0, 0, 10, 10);
    app_.widgetManager->AttachChild(&busy_);
  }
  void TearDown() override {
    app_.widgetManager->DetachChild(&busy_);
    AppTest::TearDown();
  }
  // Full-screen vsync pacing, as the game runs it.
  void PaceBy(int hertz) {
    app_.Timing().vsyncPacedUpdates = true;
    app_.Timing().vsyncRefreshRate = hertz;
    app_.vsyncHertz = hertz;
    app_.ScreenModeState().framedWindow = false;
  }

  ManualClock clock_;
  LoopApp app_{clock_};
  BusyWidget busy_;
};

TEST_F(FrameLoopTest, UnpacedRunsOneHundredUpdatesASecondAndSleepsTheRest) {
  Busy();
  app_.RunFor(1000);
  app_.RunFor(1000);  // the second second, after the start-up transient
  EXPECT_NEAR(app_.Timing().updateCount, 200, 2);
  EXPECT_GT(app_.Timing().sleepCount, 150);  // each step sleeps out its 10 ms
  EXPECT_NEAR(app_.presents, 200, 2);
}

TEST_F(FrameLoopTest, SixtyHertzPacingRunsOneAndTwoThirdsUpdatesPerPresent) {
  Busy();
  PaceBy(60);
  app_.RunFor(500);
  const int updates = app_.Timing().updateCount;
  const int presents = app_.presents;
  app_.RunFor(3000);
  const double perPresent = static_cast<double>(app_.Timing().updateCount - updates) / (app_.presents - presents);
  EXPECT_NEAR(perPresent, 1000.0 / 600, 0.02);
  EXPECT_NEAR(app_.presents - presents, 180, 3);  // one present per refresh
  EXPECT_FALSE(app_.Timing().vsyncBroken);
}

TEST_F(FrameLoopTest, PresentsThatDoNotWaitMarkVsyncBrokenAndUpdatesFallBackToTheClock) {
  Busy();
  PaceBy(60);
  app_.vsyncHertz = 0;  // the present returns at once
  app_.presentMs = 1;
  app_.RunFor(2000);
  EXPECT_TRUE(app_.Timing().vsyncBroken);
  const int before = app_.Timing().updateCount;
  app_.RunFor(1000);
  // Paced by the clock again: 1.667 updates per 16.67 ms step, 100 a second.
  EXPECT_NEAR(app_.Timing().updateCount - before, 100, 3);
}

TEST_F(FrameLoopTest, MultiplierZeroStopsUpdatesAndDrawsButInputStillArrives) {
  Busy();
  app_.Timing().updateMultiplier = 0;
  app_.RunFor(500);
  EXPECT_EQ(app_.Timing().updateCount, 0);
  EXPECT_EQ(app_.presents, 0);
  app_.MainWindowProc({Platform::kWmKeyDown, 'Q', 0});
  app_.RunFor(100);
  EXPECT_EQ(app_.QueuedInputCount(), 0u);
  EXPECT_TRUE(app_.widgetManager->keyTable['Q']);
  EXPECT_EQ(app_.Timing().updateCount, 0);
}

TEST_F(FrameLoopTest, WithNothingToPaintAFrameIsStillShownOnceASecond) {
  app_.RunFor(3500);
  EXPECT_GT(app_.Timing().updateCount, 300);
  EXPECT_EQ(app_.presents, 3);
}

TEST_F(FrameLoopTest, OneInputMessageIsHandledPerStepAndUpdatesWaitForAnEmptyQueue) {
  for (int key : {'A', 'B', 'C'}) app_.MainWindowProc({Platform::kWmKeyDown, static_cast<uintptr_t>(key), 0});
  bool updated = false;
  for (int expectedLeft : {2, 1, 0}) {
    app_.PumpStep(updated);
    EXPECT_EQ(app_.QueuedInputCount(), static_cast<size_t>(expectedLeft));
    EXPECT_EQ(app_.Timing().updateCount, 0);
  }
  EXPECT_TRUE(app_.PumpUntilUpdate());
  EXPECT_EQ(app_.Timing().updateCount, 1);
}

TEST_F(FrameLoopTest, AWidgetQueuedBeforeANestedLoopIsDeletedOnlyOnceItUnwinds) {
  bool deleted = false;
  bool deletedInsideNestedLoop = false;
  int nestedUpdates = 0;
  app_.onUpdate = [&] {
    if (app_.Timing().pumpDepth != 1 || nestedUpdates > 0) {
      ++nestedUpdates;
      return;
    }
    app_.DeferWidgetDeletion(new DeletionWitness(deleted));
    // A modal loop: it runs updates (and their deletions) at a deeper level.
    for (int i = 0; i < 5; ++i) app_.PumpUntilUpdate();
    deletedInsideNestedLoop = deleted;
  };
  app_.RunFor(200);
  EXPECT_GE(nestedUpdates, 5);
  EXPECT_FALSE(deletedInsideNestedLoop);
  EXPECT_TRUE(deleted);
}

TEST_F(FrameLoopTest, TheStepThatStartsTheLoadingIsNotFollowedByARest) {
  app_.onUpdate = [this] {
    if (app_.Timing().updateCount != 1) return;
    clock_.now += 120;  // the main thread's share of the loading
    // What starting the loading thread asks of the loop (without a thread on the fake clock).
    app_.extraSleepWhileLoading = true;
  };
  bool updated = false;
  uint32_t before = 0;
  while (!updated) {
    before = clock_.now;
    ASSERT_TRUE(app_.PumpStep(updated));
  }
  // The rest that leaves the processor to the loading thread follows drawing work, not this.
  EXPECT_EQ(clock_.now - before, 120u);
}

TEST_F(FrameLoopTest, ShutDownFromAnotherThreadIsCarriedOutByTheLoop) {
  app_.mainThreadId = std::this_thread::get_id();
  std::thread([this] { app_.ShutDownApp(); }).join();
  EXPECT_FALSE(app_.shuttingDown);
  app_.RunFor(50);
  EXPECT_TRUE(app_.shuttingDown);
  bool updated = false;
  EXPECT_FALSE(app_.PumpStep(updated));
}

}  // namespace
