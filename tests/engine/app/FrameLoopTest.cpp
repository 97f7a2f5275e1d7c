#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "TimedMusic.h"
#include "engine/app/DemoStream.h"
#include "engine/audio/MusicInterface.h"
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

// A screen as the game's are: invalidated every update, showing a clock that turns every 100
// updates, a marker that starts blinking by itself at update 250 and stops at 400, and the
// update at which the last key came. Telling, it says how many updates its picture holds.
class ClockScreen : public Lumo::Widget {
 public:
  explicit ClockScreen(bool telling) : telling_(telling) {}

  void Tick() override {
    Widget::Tick();
    Invalidate();
  }
  int QuietUpdates() const override {
    if (!telling_) return 0;
    const int untilTurn = 100 - tickCount % 100;
    if (tickCount < 250) return std::min(untilTurn, 250 - tickCount) - 1;
    return tickCount < 400 ? 0 : untilTurn - 1;
  }
  void Paint(Lumo::Graphics& graphics) override {
    paintTicks.push_back(tickCount);
    graphics.SetPaintColor({0, 0, 0, 255});
    graphics.PaintBox(0, 0, width, height);
    graphics.SetPaintColor({tickCount / 100 % 256, 40, 0, 255});
    graphics.PaintBox(0, 0, 8, 8);
    if (tickCount >= 250 && tickCount < 400 && tickCount / 7 % 2 == 0) {
      graphics.SetPaintColor({255, 255, 255, 255});
      graphics.PaintBox(20, 20, 6, 6);
    }
    graphics.SetPaintColor({0, keyTick % 256, 90, 255});
    graphics.PaintBox(40, 0, 8, 8);
  }
  void OnKeyPressed(int) override {
    keyTick = tickCount;
    Invalidate();
  }

  int keyTick = 0;
  std::vector<int> paintTicks;

 private:
  const bool telling_;
};

// A clock on which a key arrives at a set time: a wait that reaches it ends there, as the
// desktop's wait ends when input comes.
class KeyClock : public ManualClock {
 public:
  void Wait(std::uint32_t milliseconds) override { WaitForKey(milliseconds); }
  void Rest(std::uint32_t milliseconds) override { WaitForKey(milliseconds); }

  std::uint32_t keyAt = 0;
  std::function<void()> sendKey;
  // When each wait began.
  std::vector<std::uint32_t> waits;

 private:
  void WaitForKey(std::uint32_t milliseconds) {
    waits.push_back(now);
    const std::uint32_t end = now + milliseconds;
    if (sendKey && static_cast<std::int32_t>(keyAt - now) > 0 && static_cast<std::int32_t>(end - keyAt) >= 0) {
      now = keyAt;
      sendKey();
      sendKey = nullptr;
      return;
    }
    Sleep(milliseconds);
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
  using LumoAppBase::loadingFinished;
  using LumoAppBase::mainThreadId;
  using LumoAppBase::PumpUntilUpdate;
  using LumoAppBase::QueuedInputCount;

  void PresentFrame() override {
    ++presents;
    if (onPresent) onPresent();
    widgetManager->MarkChangesShown();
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
  // still take a little time: a millisecond for every twenty of them, counted in spunMs.
  void RunFor(uint32_t milliseconds) {
    const uint32_t end = clock_.now + milliseconds;
    bool updated = false;
    int idleSteps = 0;
    while (static_cast<int32_t>(end - clock_.now) > 0) {
      if (beforeStep) beforeStep();
      const uint32_t before = clock_.now;
      if (!PumpStep(updated)) break;
      idleSteps = clock_.now == before ? idleSteps + 1 : 0;
      if (idleSteps == 20) {
        ++clock_.now;
        ++spunMs;
        idleSteps = 0;
      }
    }
  }

  int presents = 0;
  int spunMs = 0;
  int vsyncHertz = 0;      // 0: presents never wait for a vertical blank
  uint32_t presentMs = 0;  // what a present takes without one
  std::function<void()> onUpdate;
  std::function<void()> onPresent;
  // Called before each step RunFor takes, for what another thread would change meanwhile.
  std::function<void()> beforeStep;

  Lumo::MemoryImage& Screen() { return screen_; }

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

// A clock whose Wait, like the window's, also ends when the 10 ms frame timer is due; a Rest
// ends only at its time (no input comes here).
class FrameTimerClock : public ManualClock {
 public:
  void Wait(std::uint32_t milliseconds) override {
    ++wakes;
    Sleep(std::min<std::uint32_t>(milliseconds, 10 - now % 10));
  }
  void Rest(std::uint32_t milliseconds) override {
    ++wakes;
    Sleep(milliseconds);
  }
  int wakes = 0;
};

TEST(FrameLoopWakeTest, AnAwakeLoopWakesOnceAStepAndNotForTheFrameTimer) {
  FrameTimerClock clock;
  LoopApp app(clock);
  BusyWidget busy;
  busy.SetBounds(0, 0, 10, 10);
  app.widgetManager->AttachChild(&busy);
  app.loadingFinished = true;
  // Full screen on a display whose presents do not wait: a step is a refresh of 16.7 ms.
  app.Timing().vsyncPacedUpdates = true;
  app.Timing().vsyncRefreshRate = 60;
  app.Timing().vsyncBroken = true;
  app.ScreenModeState().framedWindow = false;
  app.presentMs = 1;
  app.RunFor(500);
  const int wakes = clock.wakes;
  const int presents = app.presents;
  app.RunFor(2000);
  EXPECT_NEAR(app.presents - presents, 120, 2);
  EXPECT_LE(clock.wakes - wakes, app.presents - presents + 2);
  app.widgetManager->DetachChild(&busy);
}

// A screen whose picture changes every fifth update, which it says.
class EveryFifthScreen : public BusyWidget {
 public:
  int QuietUpdates() const override { return 4 - tickCount % 5; }
  void Paint(Lumo::Graphics& graphics) override {
    graphics.SetPaintColor({tickCount / 5 % 256, 0, 0, 255});
    graphics.PaintBox(0, 0, width, height);
  }
};

TEST_F(FrameLoopTest, PresentsSlowerThanTheUpdatesKeepTheirBurstsThoughTheScreenSaysItChangesSooner) {
  EveryFifthScreen screen;
  screen.SetBounds(0, 0, 10, 10);
  app_.widgetManager->AttachChild(&screen);
  app_.loadingFinished = true;
  app_.presentMs = 100;  // each present leaves ten updates to catch up
  app_.RunFor(500);
  const int updates = app_.Timing().updateCount;
  const int draws = app_.Timing().drawCount;
  app_.RunFor(3000);
  // As awake: a draw after every nine updates run late, not at each change the screen foretold.
  const int drawn = app_.Timing().drawCount - draws;
  ASSERT_GT(drawn, 20);
  EXPECT_NEAR(static_cast<double>(app_.Timing().updateCount - updates) / drawn, 9.0, 0.5);
  app_.widgetManager->DetachChild(&screen);
}

// The frame timer's message, queued at nearly every awake step, is no news of the screen: what
// the screen said of its coming updates still holds, and it is painted only when it changes.
TEST_F(FrameLoopTest, TheFrameTimerLeavesUnpaintedTheUpdatesTheScreenSaidHold) {
  struct CountedFifthScreen : EveryFifthScreen {
    void Paint(Lumo::Graphics& graphics) override {
      ++paints;
      EveryFifthScreen::Paint(graphics);
    }
    int paints = 0;
  } screen;
  screen.SetBounds(0, 0, 10, 10);
  app_.widgetManager->AttachChild(&screen);
  app_.loadingFinished = true;
  app_.Timing().restWhenStill = true;
  app_.onUpdate = [this] { app_.MainWindowProc({Platform::kWmTimer, 1, 0}); };
  app_.RunFor(500);
  const int updates = app_.Timing().updateCount;
  const int paints = screen.paints;
  app_.RunFor(2000);
  // A change every fifth update, each painted once.
  EXPECT_NEAR(screen.paints - paints, (app_.Timing().updateCount - updates) / 5, 2);
  app_.widgetManager->DetachChild(&screen);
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

// Writes down each update, each fractional tick between them and each key and click that
// reaches it, in their order.
class StepLogWidget : public Lumo::Widget {
 public:
  void Tick() override {
    Widget::Tick();
    Invalidate();
    steps.push_back("update " + std::to_string(tickCount));
  }
  void TickFraction(float) override { steps.push_back("fraction"); }
  void OnKeyPressed(int key) override { steps.push_back("key " + std::to_string(key)); }
  void OnClickDown(int, int, int) override { steps.push_back("click"); }
  std::vector<std::string> steps;
};

// Full screen on a 60 Hz display, as the game records its demos: updates paced on the refresh,
// a fractional tick after each step's one or two updates; each written down.
struct LoggedSixtyHertzRun {
  LoggedSixtyHertzRun() {
    log.SetBounds(0, 0, 10, 10);
    app.widgetManager->AttachChild(&log);
    app.widgetManager->MoveFocusTo(&log);
    app.Timing().vsyncPacedUpdates = true;
    app.Timing().vsyncRefreshRate = 60;
    app.vsyncHertz = 60;
    app.ScreenModeState().framedWindow = false;
  }
  ~LoggedSixtyHertzRun() { app.widgetManager->DetachChild(&log); }

  ManualClock clock;
  LoopApp app{clock};
  StepLogWidget log;
};

// The steps of a recorded run whose loading ends with the given update, and its records.
std::vector<std::string> RecordLoadingRun(int loadingEndUpdate, Lumo::Buffer& records) {
  LoggedSixtyHertzRun run;
  LoopApp& app = run.app;
  app.Demo().recording = true;
  app.onUpdate = [&] {
    if (app.Timing().updateCount == loadingEndUpdate) app.loadingFinished = true;
  };
  app.RunFor(600);
  app.Demo().stream.WriteHeader(app.Timing().updateCount, false, Lumo::kDemoIdle);
  records = app.Demo().stream.records;
  return run.log.steps;
}

// Plays the records, at their pace or run forward to that update.
void PlayRecords(LoopApp& app, const Lumo::Buffer& records, int fastForwardTarget) {
  app.Demo().playing = true;
  app.Demo().stream.records.AssignBytes(records.DataPointer(), static_cast<std::size_t>(records.ByteLength()));
  app.Demo().stream.StartReading();
  app.Demo().fastForwardTarget = fastForwardTarget;
}

// The steps of the records played back by a machine whose loading ends only after the given
// time, far later than the recorded one's did; played at their pace, or run forward to an
// update past the loading's end. Halfway through the wait the viewer presses a key and clicks
// the logging widget.
std::vector<std::string> PlayLoadingRun(const Lumo::Buffer& records, std::uint32_t loadingEndMs,
                                        int fastForwardTarget) {
  LoggedSixtyHertzRun run;
  LoopApp& app = run.app;
  PlayRecords(app, records, fastForwardTarget);
  const std::uint32_t start = run.clock.now;
  bool viewerInput = false;
  app.beforeStep = [&] {
    if (run.clock.now - start >= loadingEndMs) app.loadingFinished = true;
    if (run.clock.now - start >= loadingEndMs / 2 && !std::exchange(viewerInput, true)) {
      for (const Platform::WindowMessage& message :
           {Platform::WindowMessage{Platform::kWmKeyDown, 'K', 0}, Platform::WindowMessage{Platform::kWmKeyUp, 'K', 0},
            Platform::WindowMessage{Platform::kWmLButtonDown, 0, Platform::PackPoint(5, 5)},
            Platform::WindowMessage{Platform::kWmLButtonUp, 0, Platform::PackPoint(5, 5)}}) {
        app.MainWindowProc(message);
      }
    }
  };
  // Long enough to reach the recording's end, where the played run holds.
  app.RunFor(loadingEndMs + 900);
  EXPECT_TRUE(viewerInput);
  return run.log.steps;
}

// What one run of the clock screen showed: the picture and the screen's state at each present,
// and its state after each update.
struct ClockRun {
  struct Shown {
    int update;
    std::vector<std::uint32_t> pixels;
    int ticks;
    int keyTick;
    std::uint32_t atMs;  // into the run
  };
  std::vector<Shown> presents;
  std::map<int, std::pair<int, int>> stateAfterUpdate;
  int updates = 0;
  std::uint32_t elapsedMs = 0;
  // Milliseconds into the run at which the loop went to sleep.
  std::vector<std::uint32_t> waits;
  std::vector<int> paintTicks;
};

enum class Loop { kAwake, kResting, kRestingTold };

// Full screen, updates are paced on the display's refresh; where its presents do not wait for
// it (a framebuffer, a virtual server), the loop soon falls back to its clock, a step then
// lasting a refresh and running one and two thirds updates. The runs start fallen back.
enum class Pacing { kClock, kRefreshThatDoesNotWait };

void PaceBy(LoopApp& app, Pacing pacing) {
  if (pacing != Pacing::kRefreshThatDoesNotWait) return;
  app.Timing().vsyncPacedUpdates = true;
  app.Timing().vsyncRefreshRate = 60;
  app.ScreenModeState().framedWindow = false;
  app.Timing().vsyncBroken = true;
  app.presentMs = 1;
}

ClockRun RunClockScreen(Loop loop, Pacing pacing = Pacing::kClock) {
  KeyClock clock;
  ClockRun run;
  LoopApp app(clock);
  ClockScreen screen(loop == Loop::kRestingTold);
  screen.SetBounds(0, 0, 64, 48);
  app.widgetManager->AttachChild(&screen);
  app.widgetManager->MoveFocusTo(&screen);
  app.loadingFinished = true;
  app.Timing().restWhenStill = loop != Loop::kAwake;
  PaceBy(app, pacing);
  const std::uint32_t start = clock.now;
  clock.keyAt = start + 6345;
  clock.sendKey = [&app] { app.MainWindowProc({Platform::kWmKeyDown, 'K', 0}); };
  run.stateAfterUpdate[0] = {0, 0};
  app.onUpdate = [&] { run.stateAfterUpdate[app.Timing().updateCount] = {screen.tickCount, screen.keyTick}; };
  app.onPresent = [&] {
    uint32_t* const bits = app.Screen().AccessPixels();
    run.presents.push_back({app.Timing().updateCount, std::vector<std::uint32_t>(bits, bits + 64 * 48),
                            screen.tickCount, screen.keyTick, clock.now - start});
  };
  app.RunFor(8000);
  // The steps the last rest slept through, which the next pumps would run.
  bool updated = false;
  while (app.Timing().stepsOwed > 0) app.PumpStep(updated);
  run.updates = app.Timing().updateCount;
  run.elapsedMs = clock.now - start;
  for (const std::uint32_t at : clock.waits) run.waits.push_back(at - start);
  run.paintTicks = screen.paintTicks;
  app.widgetManager->DetachChild(&screen);
  return run;
}

// At each present of the resting run, the picture and the state the awake run showed at that
// update; the blink's frames at their own updates; every turn of the clock; the key heard at
// the same update.
void ExpectShowsWhatAwakeShows(const ClockRun& awake, const ClockRun& resting) {
  // A hundred updates a second either way (a rest may end past the run's end, and a step paced
  // on a refresh runs one or two).
  EXPECT_NEAR(awake.updates, awake.elapsedMs / 10, 2);
  EXPECT_NEAR(resting.updates, resting.elapsedMs / 10, 2);
  ASSERT_GE(awake.updates, 790);
  ASSERT_FALSE(resting.presents.empty());
  EXPECT_EQ(resting.presents.back().keyTick, awake.presents.back().keyTick);
  EXPECT_GT(awake.presents.back().keyTick, 0);

  for (const ClockRun::Shown& shown : resting.presents) {
    if (shown.update > awake.updates) break;
    // Awake, the picture at an update is the one its last present at or before it showed.
    const ClockRun::Shown* expected = nullptr;
    for (const ClockRun::Shown& candidate : awake.presents) {
      if (candidate.update <= shown.update) expected = &candidate;
    }
    ASSERT_NE(expected, nullptr) << "update " << shown.update;
    EXPECT_TRUE(shown.pixels == expected->pixels) << "the picture at update " << shown.update;
    const auto state = awake.stateAfterUpdate.find(shown.update);
    ASSERT_NE(state, awake.stateAfterUpdate.end()) << "update " << shown.update;
    EXPECT_EQ(shown.ticks, state->second.first) << "update " << shown.update;
    EXPECT_EQ(shown.keyTick, state->second.second) << "update " << shown.update;
  }

  // Once the marker blinks, changing every seven updates, no rest comes between its frames:
  // each is shown at the update it is shown awake.
  for (const ClockRun::Shown& expected : awake.presents) {
    if (expected.update <= 260 || expected.update >= 400) continue;
    const auto same = std::find_if(resting.presents.begin(), resting.presents.end(), [&](const ClockRun::Shown& shown) {
      return shown.update == expected.update && shown.pixels == expected.pixels;
    });
    EXPECT_NE(same, resting.presents.end()) << "the blink's frame at update " << expected.update;
  }
  // Every second the clock turned was shown.
  std::vector<int> secondsShown;
  for (const ClockRun::Shown& shown : resting.presents) secondsShown.push_back(shown.ticks / 100);
  for (int second = 1; second < awake.updates / 100; ++second) {
    EXPECT_NE(std::find(secondsShown.begin(), secondsShown.end(), second), secondsShown.end()) << second;
  }
}

TEST(FrameLoopRestTest, AScreenThatRestsThroughStillUpdatesShowsAtEachPresentWhatItWouldHaveShownAwake) {
  const ClockRun awake = RunClockScreen(Loop::kAwake);
  const ClockRun resting = RunClockScreen(Loop::kResting);
  ExpectShowsWhatAwakeShows(awake, resting);
  // Awake the loop woke for every step; resting, while the screen stood still, once for every
  // nine.
  EXPECT_GE(awake.waits.size(), 700u);
  EXPECT_LT(resting.waits.size() * 2, awake.waits.size());
}

TEST(FrameLoopRestTest, AScreenThatTellsHowLongItHoldsIsPaintedAndWokenOnlyForItsChangesEachShownOnTime) {
  const ClockRun awake = RunClockScreen(Loop::kAwake);
  const ClockRun watching = RunClockScreen(Loop::kResting);
  const ClockRun told = RunClockScreen(Loop::kRestingTold);
  ExpectShowsWhatAwakeShows(awake, told);

  // Each turn of the clock is shown at the update it is shown awake, not a rest later.
  for (size_t i = 1; i < awake.presents.size(); ++i) {
    const ClockRun::Shown& turn = awake.presents[i];
    if (turn.ticks / 100 == awake.presents[i - 1].ticks / 100) continue;
    const auto same = std::find_if(told.presents.begin(), told.presents.end(), [&](const ClockRun::Shown& shown) {
      return shown.update == turn.update && shown.pixels == turn.pixels;
    });
    EXPECT_NE(same, told.presents.end()) << "the clock's turn at update " << turn.update;
  }
  // Between the blink's end and the key (updates 400 to 634) only the clock turns, twice: the
  // screen that says so is painted and the loop woken for each turn, where watching for
  // stillness paints and wakes several times between turns.
  const auto paintsBetween = [](const ClockRun& run) {
    return std::count_if(run.paintTicks.begin(), run.paintTicks.end(),
                         [](int tick) { return tick > 410 && tick <= 630; });
  };
  const auto wakesBetween = [](const ClockRun& run) {
    return std::count_if(run.waits.begin(), run.waits.end(), [](std::uint32_t at) { return at > 4100 && at <= 6300; });
  };
  EXPECT_LE(paintsBetween(told), 6);
  EXPECT_GT(paintsBetween(watching), 12);
  EXPECT_LE(wakesBetween(told), 4);
  EXPECT_GT(wakesBetween(watching), 12);
}

TEST(FrameLoopRestTest, UpdatesPacedOnARefreshThatDoesNotWaitRestAndKeepTheirTime) {
  const ClockRun awake = RunClockScreen(Loop::kAwake, Pacing::kRefreshThatDoesNotWait);
  const ClockRun told = RunClockScreen(Loop::kRestingTold, Pacing::kRefreshThatDoesNotWait);
  ExpectShowsWhatAwakeShows(awake, told);
  // Each turn of the clock is shown when it is shown awake, give or take the work of running the
  // steps slept through (here a millisecond for every twenty idle steps), not a step later.
  for (size_t i = 1; i < awake.presents.size(); ++i) {
    const ClockRun::Shown& turn = awake.presents[i];
    if (turn.ticks / 100 == awake.presents[i - 1].ticks / 100) continue;
    const auto shown = std::find_if(told.presents.begin(), told.presents.end(),
                                    [&](const ClockRun::Shown& at) { return at.ticks / 100 == turn.ticks / 100; });
    ASSERT_NE(shown, told.presents.end()) << "the clock's turn at update " << turn.update;
    EXPECT_GE(shown->atMs + 1, turn.atMs) << "the clock's turn at update " << turn.update;
    EXPECT_LE(shown->atMs, turn.atMs + 8) << "the clock's turn at update " << turn.update;
  }
  // Watching for stillness keeps the time too.
  const ClockRun watching = RunClockScreen(Loop::kResting, Pacing::kRefreshThatDoesNotWait);
  EXPECT_NEAR(watching.updates, watching.elapsedMs / 10, 2);
  EXPECT_EQ(watching.presents.back().keyTick, awake.presents.back().keyTick);
}

// A screen as the play screen is in a level's last seconds: a clock that turns every 100
// updates, a cue every 45 that its picture does not show, and music that it keeps going, as
// the play screen does: when no song plays, the next is opened and faded in. The first song it
// fades out again after 150 updates; the others play to their end. Telling, it says how long
// its picture holds; it always says when its own next cue or fade comes, and that the next
// update starts a song when none plays.
class CueScreen : public Lumo::Widget {
 public:
  CueScreen(bool telling, Lumo::MusicInterface& music, ManualClock& clock)
      : telling_(telling), music_(music), clock_(clock) {}

  void Tick() override {
    Widget::Tick();
    Invalidate();
    if (tickCount % kCueEvery == 0) cues.push_back({"cue", clock_.now});
    if (tickCount == fadeOutAt_) music_.FadeSongOut(0, true, 0.02f);
    if (!music_.IsSongPlaying(0)) {
      music_.CloseSong(0);
      music_.OpenSong(0, "track" + std::to_string(++tracks_));
      music_.FadeSongIn(0, 0, 0.002, true);
      fadeOutAt_ = tracks_ == 1 ? tickCount + kFadeOutAfter : -1;
    }
  }
  int QuietUpdates() const override { return telling_ ? 99 - tickCount % 100 : 0; }
  int PlainUpdates() const override {
    if (!music_.IsSongPlaying(0)) return 0;
    int ahead = kCueEvery - tickCount % kCueEvery;
    if (fadeOutAt_ > tickCount) ahead = std::min(ahead, fadeOutAt_ - tickCount);
    return ahead - 1;
  }
  void Paint(Lumo::Graphics& graphics) override {
    graphics.SetPaintColor({0, 0, 0, 255});
    graphics.PaintBox(0, 0, width, height);
    graphics.SetPaintColor({tickCount / 100 % 256, 40, 0, 255});
    graphics.PaintBox(0, 0, 8, 8);
  }

  std::vector<TimedMusic::Call> cues;

 private:
  static constexpr int kCueEvery = 45;
  static constexpr int kFadeOutAfter = 150;
  const bool telling_;
  Lumo::MusicInterface& music_;
  ManualClock& clock_;
  int tracks_ = 0;
  int fadeOutAt_ = -1;
};

// A refresh of the display at 60 Hz, in whole milliseconds.
constexpr std::uint32_t kRefreshMs = 17;

// What the cue screen and its music did in the first 12.5 seconds of a run, each with the time
// it came: the first song fades out at 1.65 s, the second ends by itself at 7.15 s and the third
// at 12.65 s. The run goes on past that, so the rest that spans its end has run.
std::vector<TimedMusic::Call> RunCueScreen(Loop loop, Pacing pacing) {
  ManualClock clock;
  LoopApp app(clock);
  auto owned = std::make_unique<TimedMusic>(clock, 5500);
  TimedMusic& music = *owned;
  app.musicInterface = std::move(owned);
  CueScreen screen(loop == Loop::kRestingTold, music, clock);
  screen.SetBounds(0, 0, 64, 48);
  app.widgetManager->AttachChild(&screen);
  app.loadingFinished = true;
  app.Timing().restWhenStill = loop != Loop::kAwake;
  PaceBy(app, pacing);
  const std::uint32_t start = clock.now;
  app.RunFor(14000);
  app.widgetManager->DetachChild(&screen);
  std::vector<TimedMusic::Call> done;
  for (const std::vector<TimedMusic::Call>* calls : {&screen.cues, &music.calls}) {
    for (const TimedMusic::Call& call : *calls) {
      if (call.atMs - start < 12500) done.push_back({call.what, call.atMs - start});
    }
  }
  return done;
}

// The calls of a run awake, enough of each kind to tell.
void ExpectCuesFadesAndSongs(const std::vector<TimedMusic::Call>& calls) {
  const auto count = [&calls](const std::string& what) {
    return std::count_if(calls.begin(), calls.end(),
                         [&what](const TimedMusic::Call& call) { return call.what == what; });
  };
  EXPECT_GE(count("cue"), 25);
  EXPECT_EQ(count("fade in"), 3);
  EXPECT_EQ(count("stopped by its fade"), 1);
  EXPECT_GT(count("level 50"), 1) << "the fades' steps";
}

TEST(FrameLoopRestTest, ARestMovesNoCueOrMusicCallOfAScreenThatSaysHowLongItHoldsByMoreThanARefresh) {
  for (const Pacing pacing : {Pacing::kClock, Pacing::kRefreshThatDoesNotWait}) {
    SCOPED_TRACE(pacing == Pacing::kClock ? "paced by the clock" : "paced on a refresh that does not wait");
    const std::vector<TimedMusic::Call> awake = RunCueScreen(Loop::kAwake, pacing);
    ExpectCuesFadesAndSongs(awake);
    ExpectCallsKeepTheirTime(awake, RunCueScreen(Loop::kRestingTold, pacing), kRefreshMs);
    // A screen watched for stillness runs its updates on time too.
    ExpectCallsKeepTheirTime(awake, RunCueScreen(Loop::kResting, pacing), kRefreshMs);
  }
}

TEST(FrameLoopPlaybackTest, APlayedDemoWaitingForItsLoadingTicksItsFractionsBetweenTheUpdatesItsRecordingDid) {
  // The loading's end falls on the first update of a step in some, on a step's second in others.
  for (int loadingEndUpdate = 5; loadingEndUpdate <= 10; ++loadingEndUpdate) {
    SCOPED_TRACE("loading ends with update " + std::to_string(loadingEndUpdate));
    Lumo::Buffer records;
    const std::vector<std::string> recorded = RecordLoadingRun(loadingEndUpdate, records);
    ASSERT_GT(recorded.size(), 40u);
    for (const int fastForwardTarget : {0, 30}) {
      SCOPED_TRACE(fastForwardTarget ? "run forward" : "played at its pace");
      // The whole run: one cut short, or one that goes on past the recording, departs from it.
      EXPECT_EQ(PlayLoadingRun(records, 300, fastForwardTarget), recorded);
    }
  }
}

TEST(FrameLoopPlaybackTest, APlayedDemoWaitingForItsLoadingSleepsAndAClosePutToItEndsTheRun) {
  for (int loadingEndUpdate = 5; loadingEndUpdate <= 10; ++loadingEndUpdate) {
    SCOPED_TRACE("loading ends with update " + std::to_string(loadingEndUpdate));
    Lumo::Buffer records;
    RecordLoadingRun(loadingEndUpdate, records);
    for (const int fastForwardTarget : {0, 30}) {
      SCOPED_TRACE(fastForwardTarget ? "run forward" : "played at its pace");
      LoggedSixtyHertzRun run;
      LoopApp& app = run.app;
      PlayRecords(app, records, fastForwardTarget);
      // The loading here never ends.
      app.RunFor(400);
      ASSERT_TRUE(app.Demo().stream.loadingFinishedMark) << "the played demo came to the recording's end of loading";
      EXPECT_EQ(app.Timing().updateCount, loadingEndUpdate) << "it waits at the update the recording noticed the end at";
      // Its time went by in sleeps and presents, not in steps that spin.
      EXPECT_LE(app.spunMs, 1);

      app.MainWindowProc({Platform::kWmClose, 0, 0});
      bool updated = false;
      int steps = 0;
      while (app.PumpStep(updated)) ASSERT_LT(++steps, 4) << "the close ends the run within a step";
      EXPECT_TRUE(app.shuttingDown);
      EXPECT_FALSE(app.loadingFinished);
    }
  }
}

}  // namespace
