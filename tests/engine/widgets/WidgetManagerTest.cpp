/*
 * Checks how a widget manager routes pointer, key, focus, modal, paint and tick calls to its
 * widgets. The tests attach probes, which log their hooks as strings, then drive the manager and
 * compare the logs; taking a log also empties it, so a comparison covers what happened since the
 * last one. Pointer coordinates go in relative to the screen and come out relative to the widget.
 * A click code of 1 arrives as button 0, -1 as button 1 and 3 as button 2.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/NativeDisplay.h"
#include "engine/widgets/ControlCharacter.h"

namespace Lumo {
namespace {

using Testing::ProbeWidget;
using Events = std::vector<std::string>;

class WidgetManagerTest : public Testing::ManagerFixture {};

TEST_F(WidgetManagerTest, ReleaseGoesToThePressedWidgetWhichHoversOnlyWhileThePointerIsOverIt) {
  ProbeWidget& button = Probe("button", {10, 10, 40, 20});
  ProbeWidget& other = Probe("other", {100, 10, 40, 20});
  manager.AttachChild(&button);
  manager.AttachChild(&other);
  manager.PointerMoved(15, 15);
  manager.PointerButtonDown(15, 15, 1);
  // The button's corner is at (10, 10), so the screen point (15, 15) arrives as 5,5.
  EXPECT_EQ(button.Take(), (Events{"enter", "move 5,5", "down 5,5 b0 c1"}));
  EXPECT_TRUE(button.pressed);
  // Dragged off: the button loses the hover and the other widget does not get it.
  manager.PointerMoved(110, 15);
  EXPECT_EQ(button.Take(), (Events{"drag 100,5", "leave"}));
  EXPECT_FALSE(button.hovered);
  // Back over it, then away again and released elsewhere.
  manager.PointerMoved(20, 15);
  EXPECT_EQ(button.Take(), (Events{"drag 10,5", "enter"}));
  manager.PointerMoved(110, 15);
  manager.PointerButtonUp(110, 15, 1);
  EXPECT_EQ(button.Take(), (Events{"drag 100,5", "leave", "up 100,5 b0 c1"}));
  EXPECT_FALSE(button.pressed);
  // The other widget gets its enter when the release has freed the pointer, not while it was
  // dragged across.
  EXPECT_EQ(other.Take(), (Events{"enter", "move 10,5"}));
}

TEST_F(WidgetManagerTest, ASecondButtonGoesToTheSameWidgetUntilTheLastIsReleased) {
  ProbeWidget& first = Probe("first", {0, 0, 50, 50});
  ProbeWidget& second = Probe("second", {100, 0, 50, 50});
  manager.AttachChild(&first);
  manager.AttachChild(&second);
  manager.PointerButtonDown(10, 10, 1);
  // The pointer is over the second widget here, yet the press joins the first, which still holds a
  // button.
  manager.PointerButtonDown(110, 10, -1);
  EXPECT_EQ(manager.PressedWidget(), &first);
  // A bit per button: 1 for button 0 plus 2 for button 1.
  EXPECT_EQ(manager.buttonsOnPressedWidget, 3);
  manager.PointerButtonUp(110, 10, 1);
  EXPECT_EQ(manager.PressedWidget(), &first);
  manager.PointerButtonUp(110, 10, -1);
  EXPECT_EQ(manager.PressedWidget(), nullptr);
  EXPECT_TRUE(second.Take().size() <= 2) << "second only saw the pointer arrive";
  const Events events = first.Take();
  // Both releases carry coordinates relative to the first widget, although the pointer is outside
  // it. Only the last two events are compared, as the hover events before them do not matter here.
  EXPECT_EQ(Events(events.end() - 2, events.end()), (Events{"up 110,10 b0 c1", "up 110,10 b1 c1"}));
}

TEST_F(WidgetManagerTest, APressOnEmptySpaceReachesNoWidgetOnRelease) {
  ProbeWidget& target = Probe("target", {100, 0, 50, 50});
  manager.AttachChild(&target);
  manager.PointerButtonDown(10, 10, 1);
  manager.PointerMoved(110, 10);
  // No widget took the press, so the release has no receiver, even with a widget now under the
  // pointer. The hover meanwhile followed the pointer as usual.
  manager.PointerButtonUp(110, 10, 1);
  EXPECT_EQ(target.Take(), (Events{"enter", "move 10,10"}));
}

// Presses, drags and releases all reach a nested widget in its own coordinates.
TEST_F(WidgetManagerTest, NestedWidgetsGetReleasesInTheirOwnCoordinates) {
  // The offsets add up: the inner widget starts at (50 + 10, 20 + 10) = (60, 30) on the screen, so
  // (65, 35) arrives as 5,5.
  ProbeWidget& panel = Probe("panel", {50, 20, 100, 60});
  ProbeWidget& inner = Probe("inner", {10, 10, 30, 30});
  panel.AttachChild(&inner);
  manager.AttachChild(&panel);
  manager.PointerMoved(65, 35);
  manager.PointerButtonDown(65, 35, 1);
  manager.PointerMoved(66, 36);
  manager.PointerButtonUp(66, 36, 1);
  EXPECT_EQ(inner.Take(), (Events{"enter", "move 5,5", "down 5,5 b0 c1", "drag 6,6", "up 6,6 b0 c1"}));
}

TEST_F(WidgetManagerTest, DisabledWidgetsLoseAndRegainTheHoverWithoutAPointerMove) {
  ProbeWidget& probe = Probe("probe", {0, 0, 50, 50});
  manager.AttachChild(&probe);
  manager.PointerMoved(10, 10);
  probe.Take();
  probe.SetInactive(true);
  EXPECT_EQ(manager.HoverWidget(), nullptr);
  EXPECT_EQ(probe.Take(), (Events{"leave"}));
  // The manager remembers the pointer's last place and looks again for a widget there, so enter
  // and move come without new input.
  probe.SetInactive(false);
  EXPECT_EQ(manager.HoverWidget(), &probe);
  EXPECT_EQ(probe.Take(), (Events{"enter", "move 10,10"}));
  manager.PointerExited();
  EXPECT_EQ(probe.Take(), (Events{"leave"}));
}

TEST_F(WidgetManagerTest, HandCursorFollowsTheHover) {
  ProbeWidget& link = Probe("link", {0, 0, 50, 50});
  link.handCursor = true;
  manager.AttachChild(&link);
  manager.PointerMoved(10, 10);
  manager.PointerMoved(100, 10);
  // The host hears of the cursor when it changes: 1 on entering the link, 0 on leaving it.
  EXPECT_EQ(host.cursors, (std::vector<int>{1, 0}));
}

TEST_F(WidgetManagerTest, KeysAndCharactersGoToTheFocusWidget) {
  ProbeWidget& field = Probe("field", {0, 0, 50, 50});
  ProbeWidget& next = Probe("next", {100, 0, 50, 50});
  field.takesFocus = true;
  field.nextTab = &next;
  next.previousTab = &field;
  manager.AttachChild(&field);
  manager.AttachChild(&next);
  // Nothing has the focus yet, so this character has no receiver and must do no harm.
  manager.CharTyped(L'a');
  manager.PointerButtonDown(10, 10, 1);
  manager.PointerButtonUp(10, 10, 1);
  EXPECT_EQ(manager.FocusWidget(), &field);
  // Throws away the events of the click that gave the focus.
  field.Take();
  manager.CharTyped(L'a');
  manager.WheelTurned(-2);
  manager.KeyPressed(Platform::kVkTab);
  // The key reaches the field before Tab moves the focus on, so "key 9" stands ahead of "blur".
  EXPECT_EQ(field.Take(), (Events{"char 97", "wheel -2", "key 9", "blur"}));
  EXPECT_EQ(next.Take(), (Events{"focus"}));
  // Shift has to be down first: the manager's key table then shows it as held, and Tab follows the
  // link to the previous widget.
  manager.KeyPressed(Platform::kVkShift);
  manager.KeyPressed(Platform::kVkTab);
  EXPECT_EQ(manager.FocusWidget(), &field);
  EXPECT_TRUE(manager.keyTable[Platform::kVkShift]);
  manager.KeyReleased(Platform::kVkShift);
  EXPECT_FALSE(manager.keyTable[Platform::kVkShift]);
}

TEST_F(WidgetManagerTest, CtrlTabGoesOnlyToTheCtrlTabTarget) {
  ProbeWidget& field = Probe("field", {0, 0, 50, 50});
  ProbeWidget& target = Probe("target", {100, 0, 50, 50});
  manager.AttachChild(&field);
  manager.AttachChild(&target);
  manager.MoveFocusTo(&field);
  field.Take();
  manager.KeyPressed(Platform::kVkControl);
  // With Ctrl held and no target set, neither the tab character nor the release of Tab reaches the
  // field; it saw the Ctrl key alone.
  manager.CharTyped(L'\t');
  manager.KeyReleased(Platform::kVkTab);
  EXPECT_EQ(field.Take(), (Events{"key 17"}));
  // The target gets the character without having the focus. Ctrl is still held from above.
  manager.ctrlTabTarget = &target;
  manager.CharTyped(L'\t');
  EXPECT_EQ(target.Take(), (Events{"char 9"}));
  EXPECT_TRUE(field.Take().empty());
}

TEST_F(WidgetManagerTest, LosingTheApplicationFocusReleasesHeldKeysExceptCtrlTab) {
  ProbeWidget& field = Probe("field", {0, 0, 50, 50});
  manager.AttachChild(&field);
  manager.MoveFocusTo(&field);
  // The braces turn the key constants and the letter into int, since the loop's list needs a
  // single type.
  for (const int key : {int{Platform::kVkTab}, int{Platform::kVkControl}, int{'X'}, 255}) manager.KeyPressed(key);
  EXPECT_TRUE(manager.keyTable[255]) << "the last key code has its entry";
  field.Take();
  manager.AppFocusLost();
  // Held keys get a release, so that none stays stuck while the application is away. Tab, held
  // together with Ctrl, gets none.
  EXPECT_EQ(field.Take(), (Events{"keyup 17", "keyup 88", "keyup 255", "blur"}));
  // The field is told that it lost the focus but remains the manager's focus widget, which is how
  // it gets the focus back below.
  EXPECT_EQ(manager.FocusWidget(), &field);
  manager.AppFocusGained();
  EXPECT_EQ(field.Take(), (Events{"focus"}));
  manager.KeyPressed(300);
  EXPECT_EQ(field.Take(), (Events{"key 300"})) << "codes past the table are routed all the same";
}

TEST_F(WidgetManagerTest, ReleaseHeldButtonsSendsTheUpsAndReturnsTheMask) {
  ProbeWidget& probe = Probe("probe", {0, 0, 50, 50});
  manager.AttachChild(&probe);
  manager.PointerButtonDown(10, 10, 1);
  manager.PointerButtonDown(10, 10, 3);
  probe.Take();
  // Buttons 0 and 2 are held, which gives the mask 1 + 4 = 5. The releases use the last pointer
  // position, and a second call finds nothing held and returns 0.
  EXPECT_EQ(manager.ReleaseHeldButtons(), 5);
  EXPECT_EQ(probe.Take(), (Events{"up 10,10 b0 c1", "up 10,10 b2 c1"}));
  EXPECT_EQ(manager.PressedWidget(), nullptr);
  EXPECT_EQ(manager.ReleaseHeldButtons(), 0);
}

// A screen with a focused field, and a modal dialog with a field of its own in front.
class ModalLayerTest : public Testing::ManagerFixture {
 protected:
  // The order matters: the field gets the focus before the dialog is pushed, so that the new layer
  // has a focus to remember and to give back when it is popped.
  ModalLayerTest() {
    screenWidget.AttachChild(&field);
    dialog.AttachChild(&dialogField);
    manager.AttachChild(&screenWidget);
    manager.MoveFocusTo(&field);
    manager.AttachChild(&dialog);
    manager.PushModal(&dialog);
  }

  // The fixture owns the probes through pointers, so these references stay valid as more are
  // created.
  ProbeWidget& screenWidget = Probe("screen", {0, 0, 200, 100});
  ProbeWidget& field = Probe("field", {10, 10, 30, 30});
  ProbeWidget& dialog = Probe("dialog", {100, 10, 80, 80});
  ProbeWidget& dialogField = Probe("dialogField", {10, 10, 20, 20});
};

TEST_F(ModalLayerTest, CutsOffPointerAndFocusBehindIt) {
  // Pushing the layer took the focus away from the field behind it.
  EXPECT_EQ(manager.FocusWidget(), nullptr);
  EXPECT_EQ(manager.WidgetAt(15, 15), nullptr) << "nothing behind the dialog can be hit";
  EXPECT_EQ(manager.WidgetAt(150, 60), &dialog);
  EXPECT_EQ(manager.WidgetAt(115, 25), &dialogField);
  // The field is not the widget of the top layer, so this call changes nothing.
  manager.PopModal(&field);
  EXPECT_EQ(manager.BaseModalWidget(), &dialog) << "only the top layer pops";
  manager.PopModal(&dialog);
  EXPECT_EQ(manager.FocusWidget(), &field);
  EXPECT_EQ(manager.WidgetAt(15, 15), &field);
}

TEST_F(ModalLayerTest, PoppingKeepsAFocusTakenMeanwhile) {
  manager.MoveFocusTo(&dialogField);
  // The focus remembered by the layer is restored when nothing has the focus; here the dialog's
  // own field has it and keeps it.
  manager.PopModal(&dialog);
  EXPECT_EQ(manager.FocusWidget(), &dialogField);
}

TEST_F(ModalLayerTest, ALayerWhoseWidgetLeftIsPoppedWithTheOneAbove) {
  ProbeWidget& second = Probe("second", {20, 20, 50, 50});
  manager.AttachChild(&second);
  manager.PushModal(&second);
  // The dialog leaves while its layer lies below another one, so the layer stays until the one
  // above is popped.
  manager.DetachChild(&dialog);
  manager.PopModal(&second);
  EXPECT_EQ(manager.BaseModalWidget(), nullptr) << "the forgotten layer below went too";
  // This focus was remembered by the dialog's layer, as the second was pushed when nothing had the
  // focus.
  EXPECT_EQ(manager.FocusWidget(), &field);
}

TEST_F(WidgetManagerTest, OverlaysPaintBeforeHigherPriorityWidgetsOrAfterAll) {
  std::vector<std::string> log;
  ProbeWidget& screenWidget = Probe("screen", {0, 0, 200, 100});
  ProbeWidget& marker = Probe("marker", {0, 0, 10, 10});
  ProbeWidget& dialog = Probe("dialog", {50, 20, 100, 60});
  dialog.priority = 1;
  for (ProbeWidget* probe : {&screenWidget, &marker, &dialog}) probe->paintLog = &log;
  screenWidget.AttachChild(&marker);
  manager.AttachChild(&screenWidget);
  manager.AttachChild(&dialog);
  // Overlays are queued while the marker paints. Priority 0 comes after the widgets of that
  // priority and before the dialog, which has priority 1; priority 5 is above them all and comes
  // last.
  marker.onPaint = [&] {
    marker.QueueOverlay(0);
    marker.QueueOverlay(5);
  };
  manager.PaintScreen();
  EXPECT_EQ(log, (std::vector<std::string>{"screen", "marker", "marker overlay 0", "dialog", "marker overlay 5"}));
}

TEST_F(WidgetManagerTest, PointerMappingScalesAndSizesTheManager) {
  manager.SetPointerMapping(IntRect(112, 0, 800, 600), IntRect(0, 0, 800, 600));
  // The offset counts on both sides: 112 + 800 + 112 = 1024.
  EXPECT_EQ(manager.width, 1024);
  EXPECT_EQ(manager.height, 600);
  int px = 0;
  int py = 0;
  manager.MapPointer(px, py);
  EXPECT_EQ(px, 112);
  EXPECT_EQ(py, 0);
  // The target is twice the size of the source, so 100 becomes 200 and 383 becomes 766.
  manager.SetPointerMapping(IntRect(0, 0, 1024, 768), IntRect(0, 0, 512, 384));
  px = 100;
  py = 383;
  manager.MapPointer(px, py);
  EXPECT_EQ(px, 200);
  EXPECT_EQ(py, 766);
}

TEST_F(WidgetManagerTest, TickAndFractionPassesFollowTheFlagWords) {
  ProbeWidget& probe = Probe("probe", {0, 0, 10, 10});
  manager.AttachChild(&probe);
  // The first word adds flags and the second removes them: without the tick bit the frame passes
  // the probe by.
  probe.flagAdjust = FlagAdjust{0, kFlagTick};
  manager.TickFrame();
  EXPECT_EQ(probe.tickCount, 0);
  probe.flagAdjust = FlagAdjust{kFlagInvalidate, 0};
  // Clears the dirty mark first, so that finding it set below proves the tick did it.
  manager.PaintScreen();
  EXPECT_FALSE(probe.dirty);
  manager.TickFrame();
  EXPECT_EQ(probe.tickCount, 1);
  EXPECT_TRUE(probe.dirty) << "the invalidate bit repaints on every tick";
  // Both frames count, including the one in which the probe did not tick.
  EXPECT_EQ(manager.FrameNumber(), 2);
}

TEST_F(WidgetManagerTest, ASurfaceScreenIsLockedOnceForTheWholePaint) {
  NativeDisplay display;
  display.SetFormat(PixelFormat::Argb8888());
  DDImage surfaceScreen(display, nullptr);
  surfaceScreen.AdoptSurface(display.CreateSurface(kWidth, kHeight));
  surfaceScreen.ForceAlphaMode(false, false);
  manager.screenImage = &surfaceScreen;
  std::vector<int> lockCountsWhilePainting;
  // Two widgets are needed to see that the lock count is the same in both paints and does not grow
  // from one to the next.
  for (ProbeWidget* probe : {&Probe("left", {0, 0, 50, 50}), &Probe("right", {60, 0, 50, 50})}) {
    probe->onPaint = [&] { lockCountsWhilePainting.push_back(surfaceScreen.LockCount()); };
    manager.AttachChild(probe);
  }
  EXPECT_TRUE(manager.PaintScreen());
  EXPECT_EQ(lockCountsWhilePainting, (std::vector<int>{1, 1}));
  EXPECT_EQ(surfaceScreen.LockCount(), 0);
  // Pixel 70 of the top row lies inside the right probe, x = 60 to 109; the mask leaves the alpha
  // out of the comparison.
  EXPECT_NE(surfaceScreen.AccessPixels()[70] & 0xFFFFFF, 0u) << "the paint reached the surface";
}

}  // namespace
}  // namespace Lumo
