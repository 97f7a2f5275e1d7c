/*
 * Checks how a Dialog lays out its buttons, reports their clicks, runs its modal loop and follows
 * a drag. Attach sizes the dialog, hands it to the manager and, if it is modal, pushes it as such;
 * Remove undoes this. The fake host plays the application: its pumpStep function scripts what
 * happens in each turn of the modal loop, and its lists record dialog events and closed dialogs.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "engine/widgets/Dialog.h"
#include "tests/support/TestFont.h"

namespace Lumo {
namespace {

using Events = std::vector<std::string>;

class DialogTest : public Testing::ManagerFixture {
 protected:
  // Both rectangles are equal, so pointer coordinates are used unscaled. The 600 pixel width is
  // also what the dragging test's right limit is worked out from.
  DialogTest() { manager.SetPointerMapping(IntRect(0, 0, 600, 400), IntRect(0, 0, 600, 400)); }

  // Attached and sized as the application attaches its dialogs.
  void Attach(Dialog& dialog, IntRect bounds) {
    dialog.SetBoundsRect(bounds);
    manager.AttachChild(&dialog);
    if (dialog.IsModalDialog()) manager.PushModal(&dialog);
  }
  // Has to run while the dialog still exists, or the manager would be left with a pointer to a
  // destroyed object.
  void Remove(Dialog& dialog) {
    manager.DetachChild(&dialog);
    if (dialog.IsModalDialog()) manager.PopModal(&dialog);
  }
};

TEST_F(DialogTest, TwoButtonsShareTheWidthAboveTheBottomInset) {
  Dialog dialog(nullptr, nullptr, 302, true, L"", L"", L"", Dialog::kOkCancelButtons);
  Attach(dialog, {100, 50, 400, 200});
  // The insets of 24 leave 400 − 48 = 352 pixels; less the gap of 8 and halved, that is 172 per
  // button. The top edge is 50 + 200 − 24 − 24 = 202.
  EXPECT_EQ(dialog.firstButton->BoundsRect(), IntRect(124, 50 + 200 - 24 - 24, 172, 24));
  EXPECT_EQ(dialog.secondButton->BoundsRect(), IntRect(124 + 172 + 8, 202, 172, 24));
  EXPECT_EQ(dialog.firstButton->label, L"OK");
  EXPECT_EQ(dialog.secondButton->label, L"CANCEL");
  EXPECT_TRUE(manager.IsChild(dialog.firstButton.get())) << "the buttons are the dialog's siblings";
  EXPECT_EQ(std::vector<Widget*>(manager.Children().begin(), manager.Children().end()),
            (std::vector<Widget*>{&dialog, dialog.firstButton.get(), dialog.secondButton.get()}));
  EXPECT_EQ(dialog.firstButton->PaletteEntry(ButtonWidget::kLabelColour), kOpaqueBlack)
      << "dark labels on the default grey faces";
  // A colour set on the dialog after attaching must still reach buttons that already exist.
  dialog.SetPaletteEntry(Dialog::kButtonHoverLabelColour, RgbaColor(1, 2, 3));
  EXPECT_EQ(dialog.secondButton->PaletteEntry(ButtonWidget::kHoverLabelColour), RgbaColor(1, 2, 3));
  Remove(dialog);
  EXPECT_FALSE(manager.IsChild(dialog.firstButton.get()));
}

TEST_F(DialogTest, AFooterButtonDialogShowsItsFooterOnlyOnTheButton) {
  Testing::TestFont font;
  Dialog dialog(nullptr, nullptr, 555, false, L"Head", L"Body", L"Close", Dialog::kFooterButton);
  dialog.ApplyTitleFont(font);
  dialog.ApplyBodyFont(font);
  Attach(dialog, {100, 50, 300, 150});
  ASSERT_FALSE(dialog.secondButton);
  EXPECT_EQ(dialog.firstButton->label, L"Close");
  // A single button takes the full content width, 300 − 48 = 252.
  EXPECT_EQ(dialog.firstButton->BoundsRect(), IntRect(124, 152, 252, 24));
  manager.PaintScreen();
  std::vector<std::wstring> texts;
  // The record is read from the font object the dialog holds, not from the local one passed in.
  for (const auto& drawn : static_cast<Testing::TestFont&>(*dialog.titleFont).drawn) texts.push_back(drawn.text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Head"}));
  // Content insets, the title's height without its padding, the gap, the wrapped body, and
  // the button with its gaps.
  Graphics measuring;
  measuring.UseFont(&font);
  // The body wraps at 300 − 48 − 4 = 248 pixels, four less than the content width.
  const int body = measuring.MeasureWrappedTextHeight(300 - 48 - 4, L"Body", font.LineSpacing(), nullptr);
  EXPECT_EQ(dialog.NeededHeight(300), 48 + 13 + 10 + body + 8 + 24 + 8);
  Remove(dialog);
}

TEST_F(DialogTest, ButtonClicksAnswerTheDialogAndReachItsListener) {
  Dialog dialog(nullptr, nullptr, 77, true, L"", L"", L"", Dialog::kYesNoButtons);
  Attach(dialog, {100, 50, 400, 200});
  // The dialog was built with a null listener, so attaching it has to fill in the host's default
  // one.
  EXPECT_EQ(dialog.dialogListener, static_cast<DialogListener*>(&host));
  EXPECT_EQ(dialog.result, Dialog::kUnanswered);
  Click(dialog.secondButton->x + 5, dialog.secondButton->y + 5);
  EXPECT_EQ(dialog.result, Dialog::kSecondButtonId);
  EXPECT_EQ(host.dialogEvents, (Events{"pressed 77 1001", "clicked 77 1001"}));
  // Other ids that report to the dialog change nothing.
  dialog.OnButtonPressed(5);
  dialog.OnButtonClicked(5);
  EXPECT_EQ(dialog.result, Dialog::kSecondButtonId);
  EXPECT_EQ(host.dialogEvents.size(), 2u);
  Remove(dialog);
}

TEST_F(DialogTest, ModalLoopRunsUntilAButtonAnswers) {
  Dialog dialog(nullptr, nullptr, 12, true, L"", L"Sure?", L"", Dialog::kYesNoButtons);
  Attach(dialog, {100, 50, 400, 200});
  // Taken before the loop starts, so the scripted click needs nothing from the dialog while it
  // runs.
  const int clickX = dialog.firstButton->x + 5;
  const int clickY = dialog.firstButton->y + 5;
  host.pumpStep = [&] {
    // The third frame brings the click.
    if (host.pumpSteps == 3) Click(clickX, clickY);
    manager.TickFrame();
    manager.PaintScreen();
    return true;
  };
  // The step function keeps returning true, so it is the answer that ends the loop. The dialog is
  // still attached then, and the host is asked to close it.
  EXPECT_EQ(dialog.RunUntilAnswered(true), Dialog::kFirstButtonId);
  EXPECT_EQ(host.pumpSteps, 3);
  EXPECT_EQ(host.closedDialogs, (std::vector<int>{12}));
  Remove(dialog);
}

TEST_F(DialogTest, ModalLoopEndsUnansweredWhenTheDialogLeavesOrTheApplicationStops) {
  Dialog dialog(nullptr, nullptr, 13, true, L"", L"", L"", Dialog::kOkCancelButtons);
  Attach(dialog, {100, 50, 400, 200});
  host.pumpStep = [&] {
    // The step still returns true, so the loop has to notice by itself that the dialog has left
    // the manager.
    if (host.pumpSteps == 2) Remove(dialog);
    return true;
  };
  EXPECT_EQ(dialog.RunUntilAnswered(false), Dialog::kUnanswered);
  EXPECT_TRUE(host.closedDialogs.empty());
  host.pumpStep = [] { return false; };
  EXPECT_EQ(dialog.RunUntilAnswered(false), Dialog::kUnanswered);
}

// A listener that closes the dialog deletes it inside the loop; the loop must not read it
// afterwards (the sanitizers catch a read).
TEST_F(DialogTest, ModalLoopSurvivesTheDialogsDeletion) {
  auto* dialog = new Dialog(nullptr, nullptr, 14, true, L"", L"", L"", Dialog::kYesNoButtons);
  Attach(*dialog, {100, 50, 400, 200});
  host.pumpStep = [&] {
    // The answer is given before the deletion, within the same step, as a listener closing the
    // dialog would do it.
    dialog->OnButtonClicked(Dialog::kSecondButtonId);
    Remove(*dialog);
    delete dialog;
    return true;
  };
  // The answer has to be kept somewhere that outlives the dialog, since the object is gone when
  // the pump returns.
  EXPECT_EQ(dialog->RunUntilAnswered(true), Dialog::kSecondButtonId);
  EXPECT_TRUE(host.closedDialogs.empty()) << "a deleted dialog was closed already";
}

TEST_F(DialogTest, DraggingStopsEightPixelsPastTheEdge) {
  Dialog dialog(nullptr, nullptr, 20, false, L"", L"", L"", Dialog::kNoButtons);
  dialog.draggable = true;
  Attach(dialog, {400, 100, 150, 100});
  // The dialog starts at x = 400, so the press at 500 grabs it 100 pixels from its left edge.
  manager.PointerMoved(500, 150);
  manager.PointerButtonDown(500, 150, 1);
  EXPECT_EQ(host.cursors.back(), 2);
  manager.PointerMoved(600, 150);
  // Unlimited, x would be 600 − 100 = 500; the limit holds it at 458. The pointer is then 142
  // pixels into the dialog, which the next check sees cut to 141.
  EXPECT_EQ(dialog.x, 600 - 150 + 8);
  EXPECT_EQ(dialog.grabX, 150 - 9) << "the grab point stays inside the dialog";
  manager.PointerMoved(-400, 150);
  // From the grab point 141 the move asks for x = −541 and is held at −8. The pointer is far to
  // the left of the dialog, so the grab point is raised to 8.
  EXPECT_EQ(dialog.x, -8);
  EXPECT_EQ(dialog.grabX, 8);
  manager.PointerButtonUp(-400, 150, 1);
  EXPECT_FALSE(dialog.dragging);
  EXPECT_EQ(host.cursors.back(), 0);
  Remove(dialog);
}

}  // namespace
}  // namespace Lumo
