/*
 * Checks how a viewer moves through a demo being played: listing the markers ahead, turning a
 * typed time into a target update, and steering speed, target, pause and volume by keys. The first
 * two tests call static functions on plain numbers. The others go through HandlePlaybackKey, which
 * for J and L runs a dialog's loop before it returns, so the messages for the dialog are queued on
 * the clock beforehand and arrive one per wait.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "engine/app/DemoJumpDialog.h"
#include "engine/app/DemoMarkerListDialog.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"

namespace {

using namespace Lumo;
using namespace Platform;

// A marker must lie strictly after the current update: at 500 the one at 500 is dropped, and at
// 360000 nothing is left. "later" has 7100 updates of 10 ms to go, which is 71 seconds.
TEST(DemoMarkerListTest, OnlyMarkersAheadAreListedWithTheirTimeToTheEnd) {
  const std::vector<DemoMarker> markers = {{"start", 0}, {"here", 500}, {"late", 1000}, {"later", 360000}};
  const auto lines = DemoMarkerListDialog::LinesAhead(markers, 367100, 500, 10);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, L"late (01:01:01)");  // (367100 - 1000) x 10 ms
  EXPECT_EQ(lines[0].updateCount, 1000);
  EXPECT_EQ(lines[1].text, L"later (00:01:11)");
  EXPECT_TRUE(DemoMarkerListDialog::LinesAhead(markers, 367100, 360000, 10).empty());
}

// "1:30" is 90 seconds, 91 with the extra one, and 9100 updates at 100 a second. Text without
// digits counts as zero seconds. An hour gives a negative target, as TargetFor does not hold it at
// 0, and a number too large stops at 2147483647.
TEST(DemoJumpTest, TheTypedTimeCountsBackFromTheEndPlusOneSecond) {
  const struct {
    const char* typed;
    std::int64_t target;
  } rows[] = {
      {"1:30", 20000 - 9100},
      {"90", 20000 - 9100},
      {"::1:30:", 20000 - 9100},
      {"", 20000 - 100},
      {"abc", 20000 - 100},
      {"1:0:0", 20000 - 360100},
      {"99999999999", 20000 - (2147483647LL + 1) * 100},
  };
  for (const auto& row : rows) EXPECT_EQ(DemoJumpDialog::TargetFor(row.typed, 20000, 10), row.target) << row.typed;
}

// A clock whose waits let the test act: the playback dialogs' loop waits between frames.
class ScriptedClock : public ManualClock {
 public:
  void Sleep(uint32_t milliseconds) override {
    ManualClock::Sleep(milliseconds);
    if (!script.empty()) {
      // The step is copied and popped before it runs, so a wait inside it moves on to the next
      // step instead of repeating this one.
      const std::function<void()> step = script.front();
      script.pop_front();
      step();
    }
  }
  std::deque<std::function<void()>> script;
};

class PlayedApp : public TestApp {
 public:
  explicit PlayedApp(ManualClock& clock) : TestApp(clock) {
    registryKey = "Zentaria\\Dialogs";
    Demo().playing = true;
    Demo().stream.recordedLength = 20000;
    widgetManager->screenImage = &screen_;
    screen_.MakeBlank(ScreenModeState().width, ScreenModeState().height);
  }
  void PresentFrame() override {}

 private:
  MemoryImage screen_;
};

class DemoPlaybackDialogTest : public AppTest {
 protected:
  void Send(std::uint32_t message, uintptr_t wParam, intptr_t lParam = 0) {
    clock_.script.push_back([=, this] { app_.MainWindowProc({message, wParam, lParam}); });
  }

  // Declared before app_, whose constructor takes a reference to it.
  ScriptedClock clock_;
  PlayedApp app_{clock_};
};

TEST_F(DemoPlaybackDialogTest, TheJumpDialogTakesTypedTimeSetsTheTargetAndRemembersIt) {
  for (wchar_t typed : std::wstring(L"1:30")) Send(kWmChar, typed);
  Send(kWmKeyDown, kVkReturn);
  EXPECT_TRUE(app_.HandlePlaybackKey(L'j'));
  EXPECT_FALSE(app_.Demo().playbackDialogShown);
  EXPECT_EQ(app_.Demo().fastForwardTarget, 20000 - 9100);  // the typed '0' was no playback key here
  // Return went down and no key-up was sent, yet no key may stay marked as held after the dialog.
  EXPECT_TRUE(app_.widgetManager->keyTable == decltype(app_.widgetManager->keyTable){});

  // The time is kept for the next time, outside the demo.
  app_.Demo().playing = false;
  char stored[16] = {};
  SettingType type{};
  std::uint32_t size = sizeof(stored);
  ASSERT_TRUE(app_.ReadRegistryValue("DemoJumpTime", type, stored, size));
  EXPECT_EQ(std::string(stored, size), "1:30");
  EXPECT_EQ(type, SettingType::kText);
}

// Nine hours and a second are 3240100 updates, so the unheld target would be -3220100.
TEST_F(DemoPlaybackDialogTest, AJumpBeyondTheRecordingIsHeldAtItsStart) {
  for (wchar_t typed : std::wstring(L"9:00:00")) Send(kWmChar, typed);
  Send(kWmKeyDown, kVkReturn);
  app_.HandlePlaybackKey(L'J');
  EXPECT_EQ(app_.Demo().fastForwardTarget, 0);
}

TEST_F(DemoPlaybackDialogTest, ADoubleClickOnAMarkerAheadJumpsThere) {
  app_.Demo().stream.markers = {{"passed", 0}, {"ahead", 15000}};
  // At update 100 the marker at 0 has passed, which leaves "ahead" as the first row, where the
  // click lands.
  app_.Timing().updateCount = 100;
  // The dialog sits centred at a third of the height; its list starts 16 and 48 pixels in.
  const int x = (app_.ScreenModeState().width - DemoMarkerListDialog::kWidth) / 2 + 16 + 10;
  const int y = (app_.ScreenModeState().height - DemoMarkerListDialog::kHeight) / 3 + 48 + 6;
  Send(kWmMouseMove, 0, PackPoint(x, y));
  Send(kWmLButtonDblClk, kMkLButton, PackPoint(x, y));
  Send(kWmLButtonUp, 0, PackPoint(x, y));
  EXPECT_TRUE(app_.HandlePlaybackKey(L'L'));
  EXPECT_EQ(app_.Demo().fastForwardTarget, 15000);
}

TEST_F(DemoPlaybackDialogTest, PlaybackKeysSteerSpeedAndTarget) {
  const struct {
    wchar_t key;
    std::function<bool(PlayedApp&)> effect;
  } rows[] = {
      {L'+', [](PlayedApp& app) { return app.Timing().updateMultiplier == 1.5; }},
      {L'-', [](PlayedApp& app) { return app.Timing().updateMultiplier == 0.6666666666666666; }},
      {L'0', [](PlayedApp& app) { return app.Demo().fastForwardTarget == 20000; }},
      {L'4', [](PlayedApp& app) { return app.Demo().fastForwardTarget == 20000 - 12000; }},
      {L'9', [](PlayedApp& app) { return app.Demo().fastForwardTarget == 20000 - 500; }},
      {L'm', [](PlayedApp& app) { return app.Demo().fastForwardToEnd; }},
      {L'n', [](PlayedApp& app) { return app.Demo().fastForwardTarget == 101 && app.Demo().fastForwardDrawNext; }},
      {L'p', [](PlayedApp& app) { return app.Timing().paused; }},
  };
  // Each row starts from the same state, so a key cannot pass on what an earlier one left behind;
  // from update 100, 'n' aims at 101.
  for (const auto& row : rows) {
    app_.Timing().updateMultiplier = 1.0;
    app_.Demo().fastForwardTarget = 0;
    app_.Demo().fastForwardToEnd = false;
    app_.Demo().fastForwardDrawNext = false;
    app_.Timing().paused = false;
    app_.Timing().updateCount = 100;
    EXPECT_TRUE(app_.HandlePlaybackKey(row.key));
    EXPECT_TRUE(row.effect(app_)) << static_cast<char>(row.key);
  }
  // Two different volumes show that the second press brings each back to its own value.
  app_.Volumes().musicVolume = 0.5;
  app_.Volumes().effectsVolume = 0.25;
  app_.HandlePlaybackKey(L's');
  EXPECT_EQ(app_.Volumes().musicVolume, 0.0);
  EXPECT_EQ(app_.Volumes().effectsVolume, 0.0);
  app_.HandlePlaybackKey(L'S');
  EXPECT_EQ(app_.Volumes().musicVolume, 0.5);
  EXPECT_EQ(app_.Volumes().effectsVolume, 0.25);
  EXPECT_FALSE(app_.HandlePlaybackKey(L'q'));
}

}  // namespace
