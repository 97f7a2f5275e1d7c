// Fly-in dialogs counted update by update: where the centre is, when it arrives, when the
// answer reaches the listener, which cues play, and what the file's "Main" decides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/screens/FlyMessage.h"
#include "game/screens/FlyWidget.h"
#include "platform/KeyCodes.h"

namespace {

using Lumo::FlyWidget_t;
using Lumo::IntPoint;

// Keeps each answer as "dialogId buttonId" in order of arrival. It does not close the dialog, so a
// dialog that has flown out goes on reporting and the repeats pile up in answers.
class AnswerRecorder : public Lumo::DialogListener {
 public:
  void OnDialogButtonClicked(int dialogId, int buttonId) override {
    answers.push_back(std::to_string(dialogId) + " " + std::to_string(buttonId));
  }
  std::vector<std::string> answers;
};

// Both legs of the flight are 600 pixels straight down: the centre goes from y -300 to the 300 of
// Position, then on to 900. A speed of 20 therefore takes 30 updates per leg and 100 takes 6. The
// text in more lands inside [Main], before the first control, unless it opens a section of its
// own.
std::string FlyFile(int speed, const std::string& more = "") {
  return "[Main]\nBeginX=400\nBeginY=-300\nEndX=400\nEndY=900\nSpeed=" + std::to_string(speed) +
         "\nPosition=400,300,200,250\nID=301\nModal=1\nCaption=Quit\nText=Really?\n" + more +
         "[Yes]\nType=Button\nID=1\nPosition=10,200,80,30\n"
         "[No]\nType=Button\nID=3\nPosition=110,200,80,30\n"
         "[Info]\nType=Link\nPosition=10,10,180,20\n";
}

// Position gives the centre while x and y are the top left corner, so the tests convert back. With
// the even sizes used here the halves are exact: -425 + 250 / 2 = -300.
IntPoint Centre(const FlyWidget_t& dialog) { return {dialog.x + dialog.width / 2, dialog.y + dialog.height / 2}; }

class FlyWidgetTest : public Lumo::Testing::ScreensTest {
 protected:
  // Updates until the state changes or the limit is hit; the updates taken.
  static int UpdatesWhile(FlyWidget_t& dialog, Lumo::FlyState state, int limit = 1000) {
    // The update that changes the state is counted too. A dialog that never leaves the state gives
    // back the limit, so the test fails on a number instead of hanging.
    int updates = 0;
    while (dialog.state == state && updates < limit) {
      dialog.Tick();
      ++updates;
    }
    return updates;
  }
};

TEST_F(FlyWidgetTest, TheCentreMovesBySpeedPerUpdateAndTheAnswerComesTheUpdateAfterTheEnd) {
  WriteText("ui/fly.txt", FlyFile(20));
  // The 9 and false passed here lose to ID=301 and Modal=1 from the file.
  FlyWidget_t dialog("ui/fly.txt", 9, false, Services());
  AnswerRecorder listener;
  dialog.dialogListener = &listener;
  EXPECT_EQ(dialog.id, 301);
  EXPECT_TRUE(dialog.modal);
  EXPECT_EQ(dialog.header, L"Quit");
  EXPECT_EQ(dialog.lines, L"Really?");
  EXPECT_EQ((Lumo::IntRect(dialog.x, dialog.y, dialog.width, dialog.height)), Lumo::IntRect(300, -425, 200, 250));

  // After 29 updates the centre is at -300 + 29 * 20 = 280, which leaves exactly one step of 20
  // for the update that arrives.
  for (int update = 1; update <= 29; ++update) {
    dialog.Tick();
    ASSERT_EQ(Centre(dialog).y, -300 + 20 * update) << "update " << update;
    ASSERT_EQ(Centre(dialog).x, 400);
    ASSERT_EQ(dialog.state, Lumo::kFlyingIn);
  }
  dialog.Tick();
  EXPECT_EQ(dialog.state, Lumo::kShown) << "the 30th update covers the last 20 pixels";
  EXPECT_EQ(Centre(dialog).y, 300);

  dialog.OnButtonClicked(3);
  EXPECT_EQ(UpdatesWhile(dialog, Lumo::kFlyingOut), 30);
  EXPECT_EQ(Centre(dialog).y, 900);
  // The result is already set when the flight ends, but the listener hears of it only with the
  // next update.
  EXPECT_EQ(dialog.result, 3);
  EXPECT_TRUE(listener.answers.empty());
  dialog.Tick();
  EXPECT_EQ(listener.answers, std::vector<std::string>{"301 3"});
  dialog.Tick();
  EXPECT_EQ(listener.answers.size(), 2u) << "reported until the listener closes it";
  // One cue for each flight and one for the click; arriving and the repeated reports are silent.
  EXPECT_EQ(game_->cues, (std::vector<std::string>{"flywindow (base)", "MouseDown (base)", "flywindow (base)"}));
}

TEST_F(FlyWidgetTest, ASpeedOfAHundredArrivesOnTheSixthUpdate) {
  WriteText("ui/fly.txt", FlyFile(100));
  FlyWidget_t dialog("ui/fly.txt", 9, false, Services());
  EXPECT_EQ(UpdatesWhile(dialog, Lumo::kFlyingIn), 6);
}

TEST_F(FlyWidgetTest, AClickDuringTheFlyInSendsTheDialogOutAtOnce) {
  WriteText("ui/fly.txt", FlyFile(20));
  FlyWidget_t dialog("ui/fly.txt", 9, false, Services());
  // Five updates of 20 bring the centre from -300 to -200, and the way out starts from there
  // instead of from the resting place at 300.
  for (int update = 0; update < 5; ++update) dialog.Tick();
  dialog.OnButtonHover(1);
  dialog.OnButtonClicked(1);
  EXPECT_EQ(dialog.state, Lumo::kFlyingOut);
  dialog.Tick();
  EXPECT_EQ(Centre(dialog).y, -200 + 20) << "already on its way to the end point";
  EXPECT_EQ(game_->cues, (std::vector<std::string>{"flywindow (base)", "MouseDown (base)", "flywindow (base)"}))
      << "no hover cue while flying";

  // Set by hand to skip the flight, so hovering can be tried on a resting dialog. The cues so far
  // stay in the list.
  dialog.state = Lumo::kShown;
  dialog.OnButtonHover(1);
  dialog.OnButtonHover(-1);
  dialog.OnButtonClicked(-1);
  EXPECT_EQ(dialog.state, Lumo::kShown) << "id -1 is no button";
  EXPECT_EQ(game_->cues.back(), "MouseEnter (base)");
  // Three cues from the flight and the click plus one for hovering over button 1; neither the
  // hover nor the click with -1 adds any.
  EXPECT_EQ(game_->cues.size(), 4u);
}

TEST_F(FlyWidgetTest, ALinkWithoutTheHandIsSilentWhenClicked) {
  WriteText("ui/fly.txt", FlyFile(100));
  FlyWidget_t dialog("ui/fly.txt", 9, false, Services());
  UpdatesWhile(dialog, Lumo::kFlyingIn);
  Lumo::WidgetManager& manager = *app_->widgetManager;
  // Equal rectangles mean no scaling, so the points below can be worked out directly from the
  // dialog's place.
  manager.SetPointerMapping(Lumo::IntRect(0, 0, 800, 600), Lumo::IntRect(0, 0, 800, 600));
  manager.AttachChild(&dialog);
  // Info covers 10 to 190 across and 10 to 30 down inside the dialog, so (50, 15) lies on it. The
  // point (150, 215) further down is the middle of No.
  const int linkX = dialog.x + 50;
  const int linkY = dialog.y + 15;
  manager.PointerMoved(linkX, linkY);
  manager.PointerButtonDown(linkX, linkY, 1);
  manager.PointerButtonUp(linkX, linkY, 1);
  EXPECT_EQ(dialog.state, Lumo::kShown);
  const int buttonX = dialog.x + 150;
  const int buttonY = dialog.y + 215;
  manager.PointerMoved(buttonX, buttonY);
  manager.PointerButtonDown(buttonX, buttonY, 1);
  manager.PointerButtonUp(buttonX, buttonY, 1);
  // The dialog is a local while the manager belongs to the fixture, so it has to be taken out
  // before the test ends or the manager would keep a dangling pointer.
  manager.DetachChild(&dialog);
  EXPECT_EQ(dialog.state, Lumo::kFlyingOut);
  EXPECT_EQ(dialog.answer, 3);
}

TEST_F(FlyWidgetTest, TheMainSectionDecidesIdModalFlagAndTheDefaults) {
  WriteText("ui/empty.txt", "; no sections\n");
  // With no [Main] at all a whole default dialog is used: the same size and start as FlyFile's,
  // but speed 10, so its 600 pixels take 60 updates, and an end point back above the screen.
  FlyWidget_t defaults("ui/empty.txt", 42, true, Services());
  EXPECT_EQ((Lumo::IntRect(defaults.x, defaults.y, defaults.width, defaults.height)),
            Lumo::IntRect(300, -425, 200, 250));
  EXPECT_EQ(defaults.speed, 10);
  EXPECT_EQ(defaults.endPoint.y, -300.0f);
  EXPECT_EQ(defaults.id, 42) << "the defaults keep the creator's id and flag";
  EXPECT_TRUE(defaults.modal);
  EXPECT_EQ(UpdatesWhile(defaults, Lumo::kFlyingIn), 60);
  EXPECT_TRUE(game_->cues.empty()) << "the default dialog has no sound marks";

  // Here [Main] exists but lacks most keys. That is a different case from the empty file: each
  // missing key gets its own default, and the creator's 555 and true no longer count.
  WriteText("ui/plain.txt", "[Main]\nModal=2\n[OK]\nType=Button\nID=1\n");
  FlyWidget_t plain("ui/plain.txt", 555, true, Services());
  EXPECT_EQ(plain.id, 0) << "a missing ID is 0, whatever the creator passed";
  EXPECT_FALSE(plain.modal) << "only Modal=1 is modal";
  EXPECT_EQ((Lumo::IntRect(plain.x, plain.y, plain.width, plain.height)), Lumo::IntRect(-100, -150, 200, 300))
      << "Position 200,200,200,300 and the centre on (0, 0)";
  EXPECT_EQ(plain.speed, 100);
}

TEST_F(FlyWidgetTest, AFlyMessageLeavesByItselfAfterAHundredUpdatesOnScreen) {
  WriteText("ui/message.txt", FlyFile(100, "") + "[Label]\nType=Link\nPosition=0,0,10,10\n");
  Lumo::FlyMessage message("ui/message.txt", L"Well done", Services());
  auto* label = dynamic_cast<Lumo::ButtonWidget*>(message.GetUIDescription()->FindControl("Label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->label, L"Well done");
  EXPECT_TRUE(message.modal);
  EXPECT_EQ(message.id, 301) << "the file's ID replaces 555";

  EXPECT_EQ(UpdatesWhile(message, Lumo::kFlyingIn), 6);
  EXPECT_EQ(message.shownCounter, 1) << "the arrival update counts";
  // The arrival update has already set the counter to 1, so 99 more make the hundred after which
  // the message answers 1000 by itself.
  EXPECT_EQ(UpdatesWhile(message, Lumo::kShown), 99);
  EXPECT_EQ(message.answer, 1000);
  UpdatesWhile(message, Lumo::kFlyingOut);
  EXPECT_EQ(message.result, 1000);
}

TEST_F(FlyWidgetTest, FractionalPassesMoveByTheirShareAndEvenTinyOnesArrive) {
  // With this flag a plain Tick does not move the dialog; only TickFraction does, by its share of
  // the speed: 0.5 * 20 = 10 pixels.
  app_->Timing().vsyncPacedUpdates = true;
  WriteText("ui/fly.txt", FlyFile(20));
  FlyWidget_t dialog("ui/fly.txt", 9, false, Services());
  dialog.Tick();
  EXPECT_EQ(Centre(dialog).y, -300) << "the engine hands out the fractions itself";
  dialog.TickFraction(0.5f);
  EXPECT_EQ(Centre(dialog).y, -290);
  int passes = 0;
  while (dialog.state == Lumo::kFlyingIn && passes < 100000) {
    // A pass of 0.01 is worth 0.2 pixels, so the remaining 590 take roughly 2950 passes. A centre
    // rounded to whole pixels after each pass would lose every one of these steps.
    dialog.TickFraction(0.01f);
    ++passes;
  }
  EXPECT_EQ(dialog.state, Lumo::kShown);
  EXPECT_EQ(Centre(dialog).y, 300);
}

TEST_F(FlyWidgetTest, AbsurdSpeedsAndPositionsNeitherHangNorOverflow) {
  WriteText("ui/zero.txt", "[Main]\nSpeed=0\nBeginX=99999999\nPosition=1,1,999999,-4\n[OK]\nType=Button\n");
  FlyWidget_t dialog("ui/zero.txt", 9, true, Services());
  EXPECT_EQ(dialog.speed, 100);
  EXPECT_EQ(dialog.width, 32767);
  EXPECT_EQ(dialog.height, 0);
  // A result below the limit proves the dialog arrived. Taken as written, a BeginX of 99999999
  // would need about a million updates at speed 100.
  EXPECT_LT(UpdatesWhile(dialog, Lumo::kFlyingIn), 1000);
  EXPECT_EQ(dialog.GetUIDescription()->Problems().size(), 3u);

  WriteText("ui/fast.txt", "[Main]\nSpeed=2147483647\n[OK]\nType=Button\n");
  FlyWidget_t fast("ui/fast.txt", 9, true, Services());
  // One step is far longer than the whole way, so the dialog must stop at its place on the first
  // update without the sum overflowing.
  EXPECT_EQ(UpdatesWhile(fast, Lumo::kFlyingIn), 1);
}

TEST_F(FlyWidgetTest, F6WritesThePositionsBackOnlyWithTheDeveloperKeysOn) {
  const std::string text = FlyFile(20);
  WriteText("ui/fly.txt", text);
  // Read back from the folder so that the comparisons below do not depend on how WriteText stores
  // the text.
  const std::string written = folder_.Read("ui/fly.txt");
  FlyWidget_t dialog("ui/fly.txt", 9, false, Services());
  dialog.GetUIDescription()->FindControl("Yes")->MoveTo(12, 34);
  const int f6 = Platform::kVkF1 + 5;
  ASSERT_EQ(f6, 117);

  app_->developerKeys = false;
  dialog.OnKeyReleased(f6);
  EXPECT_EQ(folder_.Read("ui/fly.txt"), written);

  app_->developerKeys = true;
  // The key after F6 must not save even with the developer keys on.
  dialog.OnKeyReleased(f6 + 1);
  EXPECT_EQ(folder_.Read("ui/fly.txt"), written);
  dialog.OnKeyReleased(f6);
  const std::string saved = folder_.Read("ui/fly.txt");
  // Only the place has changed, the size 80,30 is kept. The saved section begins with ID, although
  // the file had Type first, and its lines end in CR LF.
  EXPECT_NE(saved.find("[Yes]\r\nID=1\r\nPosition=12,34,80,30\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Position=400,300,200,250"), std::string::npos) << "Main is no control";
}

}  // namespace
