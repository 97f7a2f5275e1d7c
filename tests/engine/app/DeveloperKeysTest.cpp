/*
 * Presses the developer keys and checks what each one changes in the application, then tests the
 * frame rate meter against a stopwatch set by hand. Most key tests go through Press, which writes
 * the modifiers into the widget manager's key table and calls HandleDebugKey; its result says
 * whether the key is consumed or passed on to the widgets. One test sends window messages instead,
 * to cover the switch that turns the keys on. The single-step test runs the real loop on a manual
 * clock, so no test waits for real time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "AppTestFixture.h"
#include "engine/app/FrameRateMeter.h"
#include "engine/base/Profiler.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"

namespace {

using namespace Lumo;
using namespace Platform;

// Function key codes are consecutive, so a key's code is kVkF1 plus its number less one: F11 is
// kVkF1 + 10.
constexpr int kVkF2 = kVkF1 + 1;
constexpr int kVkF3 = kVkF1 + 2;
constexpr int kVkF8 = kVkF1 + 7;
constexpr int kVkF11 = kVkF1 + 10;

class DeveloperKeysTest : public AppTest {
 protected:
  // All three modifiers are written on every call, so one held for an earlier press cannot leak
  // into the next. The key itself is not marked as held.
  bool Press(int key, bool shift = false, bool ctrl = false, bool alt = false) {
    app_.widgetManager->keyTable[kVkShift] = shift;
    app_.widgetManager->keyTable[kVkControl] = ctrl;
    app_.widgetManager->keyTable[kVkMenu] = alt;
    return app_.HandleDebugKey(key);
  }

  TestApp app_;
};

TEST_F(DeveloperKeysTest, TheKeyTable) {
  const struct {
    const char* name;
    int key;
    bool shift, ctrl, alt;
    // Runs after the common reset and sets just what the row needs; null keeps the reset state.
    std::function<void(TestApp&)> before;
    // What HandleDebugKey returns, which is separate from whether the key did anything: F3 acts
    // and still returns false.
    bool consumed;
    std::function<bool(TestApp&)> effect;
  } rows[] = {
      {"F3 shows the overlay", kVkF3, false, false, false, nullptr, false,
       [](TestApp& app) { return app.overlayShown && app.overlayKind == OverlayKind::kFrameRate; }},
      {"F3 again hides it", kVkF3, false, false, false, [](TestApp& app) { app.overlayShown = true; }, false,
       [](TestApp& app) { return !app.overlayShown; }},
      {"Shift+F3 on a hidden overlay shows the pointer", kVkF3, true, false, false, nullptr, false,
       [](TestApp& app) { return app.overlayShown && app.overlayKind == OverlayKind::kPointerPosition; }},
      {"Shift+F3 from the pointer back to the frame rate", kVkF3, true, false, false,
       [](TestApp& app) { app.overlayKind = OverlayKind::kPointerPosition; }, false,
       [](TestApp& app) { return app.overlayShown && app.overlayKind == OverlayKind::kFrameRate; }},
      {"Ctrl+F10 at 1.0 gives slow motion", kVkF10, false, true, false, nullptr, true,
       [](TestApp& app) { return app.Timing().updateMultiplier == 0.25; }},
      {"Ctrl+F10 at 0.25 gives 1.0", kVkF10, false, true, false,
       [](TestApp& app) { app.Timing().updateMultiplier = 0.25; }, true,
       [](TestApp& app) { return app.Timing().updateMultiplier == 1.0; }},
      {"Ctrl+F10 at 1.5 gives 0.25", kVkF10, false, true, false,
       [](TestApp& app) { app.Timing().updateMultiplier = 1.5; }, true,
       [](TestApp& app) { return app.Timing().updateMultiplier == 0.25; }},
      {"F10 asks for one update", kVkF10, false, false, false, nullptr, true,
       [](TestApp& app) { return app.Timing().stepMode == StepMode::kOneStepRequested; }},
      {"Shift+F10 runs normally again", kVkF10, true, false, false,
       [](TestApp& app) { app.Timing().stepMode = StepMode::kSteppingHalted; }, true,
       [](TestApp& app) { return app.Timing().stepMode == StepMode::kNormal && app.Timing().timeBank == 0.0; }},
      {"R alone does nothing", 'R', false, false, false, nullptr, false,
       [](TestApp& app) { return app.widgetManager->keyTable[kVkShift] == false; }},
      {"F11 without a display takes no screenshot", kVkF11, false, false, false, nullptr, true,
       [this](TestApp&) { return !std::filesystem::exists(DataFolder() + "/_screenshots"); }},
      {"another key passes", 'Q', false, false, false, nullptr, false,
       [](TestApp& app) { return !app.overlayShown && app.Timing().stepMode == StepMode::kNormal; }},
  };
  for (const auto& row : rows) {
    TestApp& app = app_;
    // The rows share one application, so each starts from the same state. Without this, the
    // overlay shown by one row would turn the next F3 into a hide.
    app.overlayShown = false;
    app.overlayKind = OverlayKind::kFrameRate;
    app.Timing().updateMultiplier = 1.0;
    app.Timing().stepMode = StepMode::kNormal;
    // A bank that is not zero lets the Shift+F10 row prove that resuming empties it.
    app.Timing().timeBank = 50.0;
    if (row.before) row.before(app);
    EXPECT_EQ(Press(row.key, row.shift, row.ctrl, row.alt), row.consumed) << row.name;
    EXPECT_TRUE(row.effect(app)) << row.name;
  }
}

TEST_F(DeveloperKeysTest, F8ShowsTheVideoStatsAndShiftF8TheNewThreeDMode) {
  EXPECT_TRUE(Press(kVkF8));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Video Stats");
  // A search allowed to start at 0 and nowhere later is a prefix test; the counts further down the
  // text are left open.
  EXPECT_EQ(boxes_[0].text.rfind("3D-Mode is Off (3D is Unsupported on this system)\r\n\r\n", 0), 0u) << boxes_[0].text;
  EXPECT_TRUE(Press(kVkF8, true));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].caption, "Mode Switch");
  EXPECT_EQ(boxes_[1].text, "3D-Mode: OFF");
}

TEST_F(DeveloperKeysTest, F2StartsTheProfilerAndThenShowsItsResults) {
  // The profiler is reached through free functions and not through app_, so the test puts it in a
  // known state itself.
  ResetProfiler(true);
  EXPECT_FALSE(Press(kVkF2));
  EXPECT_TRUE(IsProfilerOn());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(Press(kVkF2));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Perf Results");
}

TEST_F(DeveloperKeysTest, AltRWithNoChangedSourceWarnsAndLeavesNoKeyHeld) {
  // A second held key beside Alt shows that the whole table is cleared, not just the modifier.
  app_.widgetManager->keyTable['W'] = true;
  EXPECT_FALSE(Press('R', false, false, true));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "MODVAL WARNING!");
  EXPECT_EQ(boxes_[0].text.rfind("WARNING: No file changes detected.  Files parsed: \r\n  ", 0), 0u);
  for (bool held : app_.widgetManager->keyTable) EXPECT_FALSE(held);
}

TEST_F(DeveloperKeysTest, CtrlAltDTurnsTheKeysOnAndOnlyTheirKeysAreKeptFromTheWidgets) {
  // A key message is first queued by the window procedure and takes effect when the queue is
  // drained, so both calls are needed.
  const auto keyDown = [&](int key) {
    app_.MainWindowProc({kWmKeyDown, static_cast<uintptr_t>(key), 0});
    app_.DrainInputQueue(false);
  };
  keyDown(kVkF10);
  EXPECT_EQ(app_.Timing().stepMode, StepMode::kNormal);  // off: an ordinary key
  keyDown(kVkControl);
  keyDown(kVkMenu);
  keyDown('D');
  EXPECT_TRUE(app_.developerKeys);
  // Ctrl must be up before the next F10, since Ctrl+F10 changes the speed instead of asking for
  // one update. The casts give the braced list one element type.
  for (int key : {static_cast<int>(kVkControl), static_cast<int>(kVkMenu), static_cast<int>('D')}) {
    app_.MainWindowProc({kWmKeyUp, static_cast<uintptr_t>(key), 0});
  }
  app_.DrainInputQueue(false);
  // The first F10 went through as an ordinary key and was not released. Its entry is cleared by
  // hand, or the check for a consumed key would read that older press.
  app_.widgetManager->keyTable[kVkF10] = false;
  keyDown(kVkF10);
  EXPECT_EQ(app_.Timing().stepMode, StepMode::kOneStepRequested);
  EXPECT_FALSE(app_.widgetManager->keyTable[kVkF10]);  // consumed
  keyDown(kVkF3);
  EXPECT_TRUE(app_.overlayShown);
  EXPECT_TRUE(app_.widgetManager->keyTable[kVkF3]);  // passed on
  keyDown('Q');
  EXPECT_TRUE(app_.widgetManager->keyTable['Q']);
}

// The application on the test's clock, counting updates.
class SteppedApp : public TestApp {
 public:
  explicit SteppedApp(ManualClock& clock) : TestApp(clock), clock_(clock) {}
  // Presenting needs no display here and takes no time on the clock.
  void PresentFrame() override {}
  // Steps the loop until the clock has moved on by the given time. Twenty steps in a row that
  // leave the clock still count as one millisecond, without which a loop that does not sleep would
  // spin here for ever.
  void RunFor(std::uint32_t milliseconds) {
    const std::uint32_t end = clock_.now + milliseconds;
    bool updated = false;
    int idleSteps = 0;
    // The signed difference survives the clock's wrap: with end at 5 and now at 0xFFFFFFFB it is
    // 10, so the loop goes on.
    while (static_cast<std::int32_t>(end - clock_.now) > 0) {
      const std::uint32_t before = clock_.now;
      PumpStep(updated);
      idleSteps = clock_.now == before ? idleSteps + 1 : 0;
      if (idleSteps == 20) {
        ++clock_.now;
        idleSteps = 0;
      }
    }
  }

 private:
  // Held by reference, so the clock must outlive the application; the test declares it first.
  ManualClock& clock_;
};

TEST_F(DeveloperKeysTest, F10ThreeTimesRunsThreeSingleUpdatesAndShiftF10Resumes) {
  ManualClock clock;
  SteppedApp app(clock);
  app.RunFor(100);
  const auto press = [&](bool shift) {
    app.widgetManager->keyTable[kVkShift] = shift;
    app.HandleDebugKey(kVkF10);
  };
  const int start = app.Timing().updateCount;
  for (int i = 1; i <= 3; ++i) {
    press(false);
    // Half a second would hold about fifty updates at the normal pace, so a count of one shows
    // that the loop halts again after each request.
    app.RunFor(500);
    EXPECT_EQ(app.Timing().updateCount, start + i);
  }
  press(true);
  app.RunFor(1000);
  // A second at normal speed gives about 100 updates; 80 leaves room for the start.
  EXPECT_GT(app.Timing().updateCount, start + 3 + 80);
}

// Time moves when the test sets elapsed. Start puts it back to zero, which is how the test sees
// that the meter began a new interval.
class FakeStopwatch : public FrameRateMeter::Stopwatch {
 public:
  void Start() override {
    running = true;
    elapsed = 0;
  }
  void Stop() override { running = false; }
  double ElapsedMs() override { return elapsed; }
  bool running = false;
  double elapsed = 0;
};

TEST(FrameRateMeterTest, TheFirstTextShowsZeroAndTheNextComesAfterASecondRounded) {
  FakeStopwatch watch;
  FrameRateMeter meter(watch);
  meter.Restart();
  EXPECT_TRUE(meter.CountFrame());
  EXPECT_EQ(meter.FramesPerSecond(), 0);
  // These 29 frames end at 870 ms, short of a second. With the one at 1160 ms they make 30; the
  // frame that gave the first text is not among them.
  for (int frame = 1; frame < 30; ++frame) {
    watch.elapsed = frame * 30.0;
    EXPECT_FALSE(meter.CountFrame());
  }
  watch.elapsed = 1160.0;  // 30 frames in 1.16 s: 25.86 rounds to 26
  EXPECT_TRUE(meter.CountFrame());
  EXPECT_EQ(meter.FramesPerSecond(), 26);
  EXPECT_TRUE(watch.running);
  EXPECT_EQ(watch.elapsed, 0.0);  // started again
  watch.elapsed = 999.0;
  EXPECT_FALSE(meter.CountFrame());
  watch.elapsed = 1000.0;  // 2 frames in a second
  EXPECT_TRUE(meter.CountFrame());
  EXPECT_EQ(meter.FramesPerSecond(), 2);
}

}  // namespace
