/*
 * Drives the screensaver's message filter and the idle pause with made-up messages and clock
 * values, so no test waits for real time. Both objects carry state from call to call, so the order
 * of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/app/IdlePause.h"
#include "engine/app/ScreensaverFilter.h"

namespace {

using namespace Platform;
using Lumo::IdlePause;
using Lumo::ScreensaverFilter;
using Verdict = ScreensaverFilter::Verdict;

TEST(ScreensaverFilterTest, ThreeSmallMovesAreTheSettlingPointerTheFourthEnds) {
  ScreensaverFilter filter;
  filter.NoteWindowCreated(100, 100);
  EXPECT_EQ(filter.Filter({kWmMouseMove, 0, PackPoint(100, 100)}), Verdict::kConsume);  // no move
  for (int step = 1; step <= 3; ++step) {
    EXPECT_EQ(filter.Filter({kWmMouseMove, 0, PackPoint(100 + step, 100)}), Verdict::kConsume);
  }
  // The filter counts moves, not messages: the message at the unchanged point above did not use up
  // one of the three.
  EXPECT_EQ(filter.Filter({kWmMouseMove, 0, PackPoint(110, 100)}), Verdict::kPassAndClose);
  // Closing: nothing more is filtered.
  EXPECT_EQ(filter.Filter({kWmKeyDown, 'A', 0}), Verdict::kPass);
}

// An activation message with 1 passes; with 0 it is a deactivation and closes.
TEST(ScreensaverFilterTest, KeysButtonsDeactivationAndCloseEndIt) {
  for (const WindowMessage message :
       {WindowMessage{kWmKeyDown, 'A', 0}, WindowMessage{kWmSysKeyDown, 0x12, 0}, WindowMessage{kWmRButtonDown, 0, 0},
        WindowMessage{kWmActivateApp, 0, 0}, WindowMessage{kWmClose, 0, 0}}) {
    // Each message needs a fresh filter, since one that is closing answers kPass to what follows.
    ScreensaverFilter filter;
    EXPECT_EQ(filter.Filter({kWmActivateApp, 1, 0}), Verdict::kPass);
    EXPECT_EQ(filter.Filter({kWmTimer, 100, 0}), Verdict::kPass);
    EXPECT_EQ(filter.Filter(message), Verdict::kPassAndClose) << message.message;
  }
}

TEST(IdlePauseTest, PausesAfterTheTimeoutLessTwoSecondsAndResumesOnInput) {
  IdlePause pause;
  // 60 s less 2 s is 58000 ms: 57000 ms of idling is too short, 58001 ms is enough.
  pause.SetSettingsSource([] { return Lumo::ScreensaverSettings{60, true}; });
  const uint32_t input = 1000000;
  EXPECT_FALSE(pause.Check(input + 57000, input));
  EXPECT_FALSE(pause.Paused());
  pause.Check(input + 58001, input);
  EXPECT_TRUE(pause.Paused());
  EXPECT_TRUE(pause.Check(input + 59000, input + 58900));  // input came: resume, repaint
  EXPECT_FALSE(pause.Paused());
}

// Taking two seconds off 1 or 2 would leave nothing, so the timeout is held at 1000 ms; 6001 -
// 5000 = 1001 ms passes it.
TEST(IdlePauseTest, ShortTimeoutsPauseAfterOneSecond) {
  for (int seconds : {1, 2}) {
    IdlePause pause;
    pause.SetSettingsSource([seconds] { return Lumo::ScreensaverSettings{seconds, true}; });
    pause.Check(5000, 5000);
    EXPECT_EQ(pause.IdleTimeoutMs(), 1000u);
    pause.Check(6001, 5000);
    EXPECT_TRUE(pause.Paused()) << seconds;
  }
}

TEST(IdlePauseTest, AnInactiveDesktopScreensaverNeverPauses) {
  IdlePause pause;  // the desktop reports none
  for (uint32_t now = 0; now < 600000; now += 1000) pause.Check(now, 0);
  EXPECT_FALSE(pause.Paused());
}

}  // namespace
