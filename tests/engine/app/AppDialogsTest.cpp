/*
 * Follows dialogs through the application: shown or attached, found by id, replaced, closed, and
 * deleted later by ProcessSafeDeletes. DialogApp makes every dialog shown through ShowDialog a
 * CountedDialog, whose destructor raises a shared counter, so the tests can tell a dialog that is
 * merely closed from one that is gone. The counter starts at zero for each test.
 */
#include "AppTestFixture.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"

namespace {

using Lumo::Dialog;

int gDialogsDeleted = 0;

struct CountedDialog : Dialog {
  using Dialog::Dialog;
  ~CountedDialog() override { ++gDialogsDeleted; }
};

struct DialogApp : TestApp {
  std::unique_ptr<Dialog> MakeDialog(int id, bool modal, const std::wstring& header, const std::wstring& lines,
                                     const std::wstring& footer, int buttonMode) override {
    return std::make_unique<CountedDialog>(nullptr, nullptr, id, modal, header, lines, footer, buttonMode);
  }
};

class AppDialogsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The fixture's app_ is destroyed after each test and deletes the dialogs still open in it,
    // which raises the counter too. Without this reset the next test would start from that
    // leftover count.
    gDialogsDeleted = 0;
  }
  bool Attached(const Dialog* dialog) const { return app_.widgetManager->IsChild(dialog); }

  DialogApp app_;
};

TEST_F(AppDialogsTest, AShownDialogIsSizedPlacedAndAttached) {
  Dialog* dialog = app_.ShowDialog(7, false, L"Header", L"Some lines of text", L"", Dialog::kOkCancelButtons);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(app_.FindDialog(7), dialog);
  EXPECT_EQ(app_.OpenDialogCount(), 1);
  EXPECT_TRUE(Attached(dialog));
  EXPECT_EQ(dialog->dialogListener, &app_);
  EXPECT_EQ(dialog->width, 320);
  EXPECT_EQ(dialog->x, 160);
  EXPECT_EQ(dialog->y, 96);
  EXPECT_EQ(dialog->height, dialog->NeededHeight(320));

  // A dialog built by the test and attached keeps the bounds it was given, whereas ShowDialog
  // sizes and places its own. Calling release() hands ownership to the application.
  auto own = std::make_unique<CountedDialog>(nullptr, nullptr, 8, false, L"", L"", L"", Dialog::kNoButtons);
  own->SetBounds(5, 6, 70, 80);
  Dialog* placed = own.get();
  app_.AttachDialog(own.release());
  EXPECT_EQ(placed->x, 5);
  EXPECT_EQ(placed->width, 70);
  EXPECT_EQ(app_.FindDialog(8), placed);
  EXPECT_EQ(app_.OpenDialogCount(), 2);
}

TEST_F(AppDialogsTest, ADialogOfTheSameIdReplacesTheOpenOne) {
  Dialog* first = app_.ShowDialog(3, false, L"First", L"", L"", Dialog::kYesNoButtons);
  Dialog* second = app_.ShowDialog(3, false, L"Second", L"", L"", Dialog::kYesNoButtons);
  EXPECT_EQ(app_.FindDialog(3), second);
  EXPECT_EQ(app_.OpenDialogCount(), 1);
  // Read through the old pointer, which stays valid only because the replaced dialog is not
  // deleted before ProcessSafeDeletes runs.
  EXPECT_EQ(first->result, 0);  // closed without an answer, waiting for deletion
  EXPECT_FALSE(Attached(first));
  EXPECT_EQ(gDialogsDeleted, 0);
  app_.ProcessSafeDeletes();
  EXPECT_EQ(gDialogsDeleted, 1);

  // The open dialog attached again under its own id is neither closed nor deleted.
  app_.AttachDialog(second);
  // The two overloads differ in where the id comes from: the dialog itself, or the caller.
  // Replacing by id must recognise the same pointer, or the open dialog would be queued for
  // deletion while still in use.
  app_.AttachDialog(3, second);
  app_.ProcessSafeDeletes();
  EXPECT_EQ(gDialogsDeleted, 1);
  EXPECT_EQ(app_.FindDialog(3), second);
  EXPECT_TRUE(Attached(second));
  EXPECT_EQ(second->result, Dialog::kUnanswered);
}

TEST_F(AppDialogsTest, ClosingRemovesPopsTheModalLayerAndDefersDeletion) {
  Dialog* modal = app_.ShowDialog(4, true, L"Sure?", L"", L"", Dialog::kYesNoButtons);
  EXPECT_EQ(app_.modalOpened, 1);
  EXPECT_EQ(app_.widgetManager->BaseModalWidget(), modal);
  // Answered before it is closed, so the check below can tell an answer that is kept from the 0
  // that closing gives an unanswered dialog.
  modal->result = Dialog::kFirstButtonId;
  // An id that no open dialog has closes nothing and returns false.
  EXPECT_FALSE(app_.CloseDialog(99, true, true));
  EXPECT_EQ(app_.OpenDialogCount(), 1);

  app_.Timing().pumpDepth = 2;  // closed inside a nested loop
  EXPECT_TRUE(app_.CloseDialog(modal));
  EXPECT_EQ(modal->result, Dialog::kFirstButtonId);  // an answer stays
  EXPECT_EQ(app_.modalClosed, 1);
  EXPECT_EQ(app_.widgetManager->BaseModalWidget(), nullptr);
  EXPECT_EQ(app_.FindDialog(4), nullptr);
  // The dialog was closed at depth 2. A pass at depth 3 must leave it alone, since code further up
  // the stack may still use it; the pass at depth 1 deletes it.
  app_.Timing().pumpDepth = 3;
  app_.ProcessSafeDeletes();
  EXPECT_EQ(gDialogsDeleted, 0);  // the nested loop has not unwound yet
  app_.Timing().pumpDepth = 1;
  app_.ProcessSafeDeletes();
  EXPECT_EQ(gDialogsDeleted, 1);

  // Closed without removal or deletion: the caller has it back, still in the tree.
  Dialog* kept = app_.ShowDialog(5, false, L"", L"", L"", Dialog::kNoButtons);
  EXPECT_TRUE(app_.CloseDialog(5, false, false));
  EXPECT_TRUE(Attached(kept));
  // With neither removal nor deletion asked for, the test owns the dialog again, so it takes it
  // out of the widget tree before deleting it. The count goes from 1 to 2.
  app_.widgetManager->DetachChild(kept);
  delete kept;
  EXPECT_EQ(gDialogsDeleted, 2);
}

// The reported id joins button and dialog: the first button gives 2000 plus the dialog's id and
// the second 3000 plus it, so dialog 7 gives 2007 and 3007. Other button ids, here 1002 and 0,
// report nothing.
TEST_F(AppDialogsTest, DialogButtonsReportDerivedIdsToTheButtonSide) {
  app_.OnDialogButtonPressed(7, Dialog::kFirstButtonId);
  app_.OnDialogButtonPressed(7, Dialog::kSecondButtonId);
  app_.OnDialogButtonPressed(7, 1002);
  app_.OnDialogButtonClicked(12, Dialog::kFirstButtonId);
  app_.OnDialogButtonClicked(12, Dialog::kSecondButtonId);
  app_.OnDialogButtonClicked(12, 0);
  EXPECT_EQ(app_.pressed, (std::vector<int>{2007, 3007}));
  EXPECT_EQ(app_.clicked, (std::vector<int>{2012, 3012}));
}

// The inner scope destroys the application with dialog 1 open and dialog 2 closed but not yet
// deleted. Both must be deleted by then, and each just once, hence a count of 2.
TEST_F(AppDialogsTest, DialogsStillOpenAtTheEndAreDeleted) {
  {
    DialogApp app;
    app.ShowDialog(1, true, L"", L"", L"", Dialog::kNoButtons);
    app.ShowDialog(2, false, L"", L"", L"", Dialog::kNoButtons);
    app.CloseDialog(2);  // waiting in the safe-delete list
  }
  EXPECT_EQ(gDialogsDeleted, 2);
}

}  // namespace
