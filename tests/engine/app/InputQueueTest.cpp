/*
 * Checks how window messages are queued, thinned out and turned into application state and widget
 * events. The first test drives an InputQueue alone; the others feed an application's
 * MainWindowProc, which acts on some messages at once and leaves others for DrainInputQueue. Send
 * does both steps, so its callers see the finished effect, while tests about the queue itself call
 * MainWindowProc alone and look at QueuedInputCount before any drain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AppTestFixture.h"
#include "engine/app/InputQueue.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"

namespace {

using namespace Platform;
using Lumo::InputQueue;

// The messages offered in order, and what Take should then give back, oldest first; the name
// labels a failure.
struct CoalescingCase {
  const char* name;
  std::vector<uint32_t> offered;
  std::vector<uint32_t> queued;
};

TEST(InputQueueTest, RepeatsThatCarryNothingNewAreLeftOut) {
  // The rules differ in how far back they look. A timer is dropped right behind another timer but
  // kept once a key lies between them, whereas a display change is dropped for a colour change
  // that waits further ahead, with a key in between.
  const CoalescingCase cases[] = {
      {"timer behind timer", {kWmTimer, kWmTimer}, {kWmTimer}},
      {"timer behind a key is kept", {kWmTimer, kWmKeyDown, kWmTimer}, {kWmTimer, kWmKeyDown, kWmTimer}},
      {"nothing after a close", {kWmKeyDown, kWmClose, kWmKeyDown, kWmTimer, kWmClose}, {kWmKeyDown, kWmClose}},
      {"display change while a colour change waits",
       {kWmSysColorChange, kWmKeyDown, kWmDisplayChange},
       {kWmSysColorChange, kWmKeyDown}},
      {"two display changes", {kWmDisplayChange, kWmDisplayChange}, {kWmDisplayChange}},
      {"a first message always goes in", {kWmClose}, {kWmClose}},
  };
  for (const CoalescingCase& c : cases) {
    InputQueue queue;
    for (uint32_t message : c.offered) queue.Offer({message, 0, 0});
    // Taking until nothing comes back checks the order and also that no extra message is left
    // over.
    std::vector<uint32_t> taken;
    while (const auto message = queue.Take()) taken.push_back(message->message);
    EXPECT_EQ(taken, c.queued) << c.name;
  }
}

class WindowProcTest : public AppTest {
 protected:
  void Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    app_.MainWindowProc({message, wParam, lParam});
    app_.DrainInputQueue(false);
  }
  TestApp app_;
};

TEST_F(WindowProcTest, MinimisingMutesTwiceAndRestoringUnmutesBoth) {
  Send(kWmSize, kSizeMinimized);
  EXPECT_EQ(app_.Volumes().muteCount, 2);  // the size handler and the lost focus
  EXPECT_EQ(app_.Volumes().automaticMuteCount, 2);
  EXPECT_TRUE(app_.IsSoundMuted());
  Send(kWmSize, kSizeRestored);
  EXPECT_EQ(app_.Volumes().muteCount, 0);
  EXPECT_FALSE(app_.IsSoundMuted());

  // With this setting off, neither of the two causes counted above mutes, so the same minimising
  // leaves the count at 0.
  app_.Volumes().muteWhileInactive = false;
  Send(kWmSize, kSizeMinimized);
  EXPECT_EQ(app_.Volumes().muteCount, 0);
}

TEST_F(WindowProcTest, LosingAndRegainingActivationMutesOnceAndTellsTheWidgets) {
  Send(kWmActivateApp, 0);
  EXPECT_FALSE(app_.active);
  // One mute here against two for minimising, because no size message comes with the loss of
  // activation.
  EXPECT_EQ(app_.Volumes().muteCount, 1);
  EXPECT_FALSE(app_.widgetManager->AppHasFocus());
  Send(kWmActivateApp, 0);  // no second change
  EXPECT_EQ(app_.Volumes().muteCount, 1);
  Send(kWmActivateApp, 1);
  EXPECT_EQ(app_.Volumes().muteCount, 0);
  EXPECT_TRUE(app_.widgetManager->AppHasFocus());
}

TEST_F(WindowProcTest, AltEnterWithFullScreenForcedReachesTheWidgetsAsAKey) {
  app_.ScreenModeState().forcedFullScreen = true;
  // Alt goes down first so that Enter arrives as the second half of the combination.
  Send(kWmSysKeyDown, kVkMenu);
  Send(kWmSysKeyDown, kVkReturn);
  EXPECT_TRUE(app_.widgetManager->keyTable[kVkReturn]);
  // Still windowed: the combination was passed on as a key and did not switch the screen mode.
  EXPECT_TRUE(app_.ScreenModeState().windowed);
}

TEST_F(WindowProcTest, KeysTrackCtrlAndAltAndAnImmediateKeyIsNeverQueued) {
  // Claims F1 alone by returning true for it. Each call overwrites what was seen, so the
  // expectation reads the latest one.
  struct ClaimingApp : TestApp {
    bool HandleKeyImmediately(int key, bool ctrl, bool alt) override {
      seen = {key, ctrl, alt};
      return key == kVkF1;
    }
    std::tuple<int, bool, bool> seen;
  } app;
  // Nothing is drained in this test, so the Ctrl state that F1 is reported with must come from
  // MainWindowProc itself and not from handling the queued key.
  app.MainWindowProc({kWmKeyDown, kVkControl, 0});
  app.MainWindowProc({kWmKeyDown, kVkF1, 0});
  EXPECT_EQ(app.seen, std::make_tuple(static_cast<int>(kVkF1), true, false));
  EXPECT_EQ(app.QueuedInputCount(), 1u);  // only the Ctrl key
  app.MainWindowProc({kWmKeyUp, kVkControl, 0});
  EXPECT_FALSE(app.ctrlHeld);
}

TEST_F(WindowProcTest, WhileABoxIsUpInputIsNotQueued) {
  // Set by hand, so no real box has to open. One key and one click stand for the two kinds of
  // input.
  app_.ScreenModeState().nativePopupShown = true;
  app_.MainWindowProc({kWmKeyDown, 'A', 0});
  app_.MainWindowProc({kWmLButtonDown, kMkLButton, PackPoint(5, 5)});
  EXPECT_EQ(app_.QueuedInputCount(), 0u);
}

TEST_F(WindowProcTest, ACloseShutsDownOnceItIsHandledAndAltF4Closes) {
  // No Alt press is sent before it: F4 arriving as a system key is enough to bring the close.
  app_.MainWindowProc({kWmSysKeyDown, kVkF4, 0});
  EXPECT_EQ(app_.QueuedInputCount(), 2u);  // the key and the close it brings
  EXPECT_FALSE(app_.shuttingDown);
  app_.DrainInputQueue(false);
  EXPECT_TRUE(app_.shuttingDown);
}

// What the player does to the screens, and what changes the window, the display or the
// activation, is announced to the application before it is handled (an application whose
// screens and pictures are still being made waits there); pointer moves, timer ticks and
// moves of the window are not.
TEST_F(WindowProcTest, ThePlayersInputAndTheWindowsChangesAreAnnouncedBeforeTheyAreHandled) {
  struct AnnouncingApp : TestApp {
    void BeforeInputOrWindowChange() override {
      // The first announced is the key's press.
      if (announced++ == 0) keyAlreadyDown = widgetManager->keyTable['A'];
    }
    int announced = 0;
    bool keyAlreadyDown = false;
  } app;
  app.widgetManager->SetPointerMapping(Lumo::IntRect(0, 0, 100, 100), Lumo::IntRect(0, 0, 100, 100));
  // The order matters: the key press must stay the first entry that is announced, since the key
  // table is sampled at the first announcement only.
  const struct {
    uint32_t message;
    uintptr_t wParam;
    bool announced;
  } messages[] = {
      {kWmMouseMove, 0, false},         {kWmTimer, 0, false},           {kWmMove, 0, false},
      {kWmKeyDown, 'A', true},          {kWmChar, 'a', true},           {kWmKeyUp, 'A', true},
      {kWmLButtonDown, kMkLButton, true}, {kWmLButtonUp, 0, true},      {kWmMouseWheel, 0, true},
      {kWmActivateApp, 1, true},        {kWmSize, kSizeRestored, true}, {kWmDisplayChange, 0, true},
      {kWmSysColorChange, 0, true},
  };
  for (const auto& m : messages) {
    // The difference covers both receiving and draining, so a message announced at each of the two
    // steps would give 2 and fail.
    const int before = app.announced;
    app.MainWindowProc({m.message, m.wParam, PackPoint(10, 20)});
    app.DrainInputQueue(false);
    EXPECT_EQ(app.announced - before, m.announced ? 1 : 0) << "message " << std::hex << m.message;
  }
  EXPECT_FALSE(app.keyAlreadyDown) << "the press is announced before the widgets see it";
}

TEST_F(WindowProcTest, MouseMessagesBecomeClicksWithTheirClickCodes) {
  struct Recorder : Lumo::Widget {
    void OnClickDown(int, int, int clickCode) override { codes.push_back(clickCode); }
    std::vector<int> codes;
  } widget;
  widget.SetBounds(0, 0, 100, 100);
  // Equal rectangles leave coordinates unscaled, so the point (10, 20) falls inside the widget's
  // bounds.
  app_.widgetManager->SetPointerMapping(Lumo::IntRect(0, 0, 100, 100), Lumo::IntRect(0, 0, 100, 100));
  app_.widgetManager->AttachChild(&widget);
  // The button and the click count come from the message alone, as wParam is 0 throughout. Left
  // gives 1 and 2, right gives the same numbers negated, and middle gives 3.
  for (uint32_t message : {kWmLButtonDown, kWmLButtonDblClk, kWmRButtonDown, kWmRButtonDblClk, kWmMButtonDown}) {
    Send(message, 0, PackPoint(10, 20));
  }
  // The widget is a local while the manager belongs to the fixture's application, so it must be
  // detached before it goes out of scope.
  app_.widgetManager->DetachChild(&widget);
  EXPECT_EQ(widget.codes, (std::vector<int>{1, 2, -1, -2, 3}));
  EXPECT_TRUE(app_.mouseInside);
}

}  // namespace
