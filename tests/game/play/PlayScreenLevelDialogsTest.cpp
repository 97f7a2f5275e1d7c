// The dialogs at a level's end as the player meets them: the level-complete dialog over the
// tally's numbers, the reasons that hold the board paused, the in-game menu and its quit
// answers, and damaged dialog files, after which the level still ends.
#include <filesystem>
#include <fstream>
#include <random>

#include "LevelEndFixture.h"
#include "engine/base/NumberText.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "fx/Shadow.h"
#include "game/app/DialogId.h"
#include "game/app/Transition.h"
#include "game/screens/GameMenuWidjet.h"
#include "game/screens/LevelCompleteWidget.h"

namespace Lumo::Testing {
namespace {

namespace fs = std::filesystem;

// Cleared with 2 : 30 left: the dialog shows the level score, 2500, their sum and the game
// score with the 2500, in that order; the bonus joins the game score as its number shows.
TEST_F(LevelEndTest, TheLevelCompleteDialogRevealsTheTallysNumbersInOrderAndOkLeadsOn) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  // The clock counts hundredths of a second: 2 * 6000 + 30 * 100 = 15000.
  RunClockTo(15000);
  ClearBoard();
  ASSERT_TRUE(StepUntil([&] { return Screen().TallyDone(); }, 800));
  // Both scores are read before the dialog reveals anything, and every later figure is worked out
  // from them.
  const int levelScore = Progress().levelScore;
  const int gameScore = Progress().gameScore;
  auto* dialog = Open<LevelCompleteWidget_t>(DialogId::kLevelComplete);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->modal);
  EXPECT_EQ(app_->widgetManager->FocusWidget(), dialog);
  ASSERT_NE(dialog->LevelLabel(), nullptr);
  EXPECT_EQ(dialog->LevelLabel()->label, Screen().LevelNameLabel()->label);
  EXPECT_FALSE(dialog->CampaignComplete());
  // Indexed by reveal step, so the order of these texts is the order of the dialog's labels.
  const std::wstring expected[] = {GroupThousands(levelScore), GroupThousands(2500), GroupThousands(levelScore + 2500),
                                   GroupThousands(gameScore + 2500)};
  std::vector<int> shownOrder;
  // Ends once four labels have been seen, or after 2000 updates, in which case the comparison of
  // the order below fails.
  for (int update = 0; update < 2000 && shownOrder.size() < 4; ++update) {
    Step();
    for (int step = 0; step < LevelCompleteWidget_t::kRevealStepCount; ++step) {
      const HyperlinkWidget* label = dialog->RevealLabel(step);
      ASSERT_NE(label, nullptr);
      // A label stays visible over many updates; the search records it only at the first, when its
      // text is checked too.
      if (label->visible && std::find(shownOrder.begin(), shownOrder.end(), step) == shownOrder.end()) {
        shownOrder.push_back(step);
        EXPECT_EQ(label->label, expected[step]) << step;
        // Checked in the very update that shows the bonus, so a score that joined later would fail
        // here.
        if (step == LevelCompleteWidget_t::kTimeBonusStep) {
          EXPECT_EQ(Progress().gameScore, gameScore + 2500);
        }
      }
    }
    if (shownOrder.empty()) {
      EXPECT_EQ(Progress().gameScore, gameScore) << "not before its number shows";
    }
  }
  EXPECT_EQ(shownOrder, (std::vector<int>{0, 1, 2, 3}));

  // Closing the dialog must not add the bonus a second time, and it takes the player to the second
  // level, position 1 counted from zero.
  PressKey(Platform::kVkReturn);
  WaitClosed(DialogId::kLevelComplete);
  EXPECT_EQ(Progress().gameScore, gameScore + 2500) << "once";
  EXPECT_EQ(Screen().State(), PlayState::kLevelName);
  EXPECT_EQ(Progress().levelPosition, 1);
}

// The reasons that hold the board: each step of a sequence and the pause count after it.
enum class Action { kSpace, kFocusLost, kOnePairLeft, kHelpPage, kMenu, kLoseDialog, kAnswer };

// The dialog and button are read only by kAnswer; the other actions leave them at their defaults.
// An answer that names no button gives button 1.
struct PauseStep {
  Action action;
  int expectedCount;
  int dialogId = 0;
  int buttonId = 1;
};

struct PauseSequence {
  const char* name;
  std::vector<PauseStep> steps;
};

// GoogleTest finds this by the argument's namespace and prints the name in its messages in place
// of the raw bytes of the struct.
void PrintTo(const PauseSequence& sequence, std::ostream* out) { *out << sequence.name; }

class PauseCountTest : public LevelEndTest, public ::testing::WithParamInterface<PauseSequence> {
 protected:
  // Performs one action and checks nothing itself. Apart from the Space key, which goes through
  // the focus, the actions call the application or the screen directly, so a sequence needs no
  // clicks on dialog buttons.
  void Run(const PauseStep& step) {
    BoardWidjet_t& screen = Screen();
    switch (step.action) {
      case Action::kSpace:
        // To whatever has the focus: the board, or the pause dialog that resumes it.
        PressKey(Platform::kVkSpace);
        // The press that resumes sends the dialog off, and the step is over only when it has gone.
        // The press that opens it leaves a dialog that is not flying out, and waiting for that one
        // to close would be in vain.
        if (Open(DialogId::kPause) && Open(DialogId::kPause)->state == kFlyingOut) WaitClosed(DialogId::kPause);
        break;
      case Action::kFocusLost:
        app_->OnFocusLost();
        break;
      case Action::kOnePairLeft:
        screen.ShowOneParaLeftDialog();
        break;
      case Action::kHelpPage:
        screen.ShowHelpPage(0);
        break;
      case Action::kMenu:
        screen.OnButtonClicked(BoardWidjet_t::kMenuButtonId);
        break;
      case Action::kLoseDialog:
        screen.ShowLoseDialog();
        break;
      case Action::kAnswer:
        // The answer goes straight to the screen, as if the dialog had reported the button; no
        // control is clicked.
        screen.OnDialogButtonClicked(step.dialogId, step.buttonId);
        break;
    }
  }
};

TEST_P(PauseCountTest, EachReasonHoldsTheBoardOnceAndItsEndLetsGo) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  // Space goes to whatever has the focus, so the board must have it before the first step.
  app_->widgetManager->MoveFocusTo(&Screen());
  int index = 0;
  for (const PauseStep& step : GetParam().steps) {
    Run(step);
    // An EXPECT, so the remaining steps still run after a wrong count, and the index tells which
    // step it was.
    EXPECT_EQ(Screen().PauseCount(), step.expectedCount) << "after step " << index;
    ++index;
  }
}

// The counts show that reasons do not pile up. In "FocusLostWhilePaused" the count is 1 after
// Space and still 1 after the lost focus. In "MenuOverHelpPage" it goes 1, 1, 0: the menu takes
// over the page's hold, and one answer ends it. The lose dialog leaves no hold at all, even over a
// help page. Each name becomes part of a test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PauseCountTest,
    ::testing::Values(
        PauseSequence{"SpaceTwice", {{Action::kSpace, 1}, {Action::kSpace, 0}}},
        PauseSequence{"FocusLost", {{Action::kFocusLost, 1}, {Action::kAnswer, 0, DialogId::kPause}}},
        PauseSequence{"FocusLostWhilePaused", {{Action::kSpace, 1}, {Action::kFocusLost, 1}}},
        PauseSequence{"OnePairLeft", {{Action::kOnePairLeft, 1}, {Action::kAnswer, 0, DialogId::kOnePairLeft}}},
        PauseSequence{"HelpPage", {{Action::kHelpPage, 1}, {Action::kAnswer, 0, DialogId::kHelp, 2}}},
        PauseSequence{"MenuOverHelpPage",
                      {{Action::kHelpPage, 1}, {Action::kMenu, 1}, {Action::kAnswer, 0, DialogId::kInGameMenu, 4}}},
        PauseSequence{"LoseDialogOverHelpPage", {{Action::kHelpPage, 1}, {Action::kLoseDialog, 0}}},
        PauseSequence{"LoseDialogWhilePlaying", {{Action::kLoseDialog, 0}}}),
    [](const ::testing::TestParamInfo<PauseSequence>& sequence) { return std::string(sequence.param.name); });

TEST_F(LevelEndTest, TheMenuOverAHelpPageClosesThePage) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  Screen().ShowHelpPage(0);
  ASSERT_NE(app_->FindDialog(DialogId::kHelp), nullptr);
  Screen().OnButtonClicked(BoardWidjet_t::kMenuButtonId);
  // Asked without a step in between: the page has to be gone by the time the button's handler
  // returns.
  EXPECT_EQ(app_->FindDialog(DialogId::kHelp), nullptr);
  EXPECT_NE(app_->FindDialog(DialogId::kInGameMenu), nullptr);
}

// Escape opens the menu over a fading board; Escape in the menu plays the click and sends
// it away with "Continue", after which the board plays on.
TEST_F(LevelEndTest, EscapeOpensTheMenuAndEscapeAgainContinues) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  // This key is given to the screen directly; the second Escape goes through the focus, which the
  // menu holds by then.
  screen.OnKeyReleased(Platform::kVkEscape);
  auto* menu = Open<GameMenuWidjet_t>(DialogId::kInGameMenu);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->modal);
  EXPECT_EQ(app_->widgetManager->FocusWidget(), menu);
  EXPECT_EQ(screen.PauseCount(), 1);
  ASSERT_NE(screen.CurrentShadow(), nullptr);
  EXPECT_EQ(screen.CurrentShadow()->maximum, 140.0f);
  EXPECT_EQ(CueCount("MouseDown"), 1);
  // Taken while the menu is open, as the reference both for the clock standing still and, at the
  // end, for its running down again.
  const int time = screen.Time();
  Step(20);
  EXPECT_LT(Board().fadeAlpha, 255.0f) << "the tiles fade out";
  EXPECT_EQ(screen.Time(), time) << "held";

  PressKey(Platform::kVkEscape);
  EXPECT_EQ(CueCount("MouseDown"), 2);
  // The key only starts the menu's departure and records the answer. The hold is checked as
  // released after the menu has closed.
  EXPECT_EQ(menu->state, kFlyingOut);
  EXPECT_EQ(menu->answer, GameMenuWidjet_t::kContinueButtonId);
  WaitClosed(DialogId::kInGameMenu);
  EXPECT_EQ(screen.PauseCount(), 0);
  EXPECT_EQ(screen.State(), PlayState::kPlaying);
  EXPECT_TRUE(context_->transitions.empty());
  EXPECT_EQ(app_->widgetManager->FocusWidget(), &screen);
  // A hundred updates are enough for the tiles to come back to full opacity, 255, and for the
  // clock to fall below the time noted before.
  Step(100);
  EXPECT_EQ(Board().fadeAlpha, 255.0f);
  EXPECT_LT(screen.Time(), time) << "the clock runs again";
}

TEST_F(LevelEndTest, OutsidePlayTheMenuOffersNoReplay) {
  UseTwoTileLevels(1, 2, 3);
  // Started by hand and not with Play, so that the menu opens while the level name is still
  // showing.
  StartGame(kAdventure);
  OpenPlayScreen();
  ASSERT_TRUE(StepUntil([&] { return Screen().State() == PlayState::kLevelName; }, 400));
  Screen().OnButtonClicked(BoardWidjet_t::kMenuButtonId);
  auto* menu = Open<GameMenuWidjet_t>(DialogId::kInGameMenu);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Control(*menu, "Replay")->visible);
  // The menu holds the screen here too, although the board is not yet in play.
  EXPECT_EQ(Screen().PauseCount(), 1);
}

TEST_F(LevelEndTest, ReplayInTheMenuRestartsTheLevel) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  // With its only pair gone the board is empty, so the two tiles found after the replay can only
  // come from a new deal.
  RemovePair();
  Step(50);
  ASSERT_EQ(Board().TilesPresent(), 0);
  Screen().OnKeyReleased(Platform::kVkEscape);
  auto* menu = Open<GameMenuWidjet_t>(DialogId::kInGameMenu);
  ASSERT_NE(menu, nullptr);
  // The click waits until the menu has arrived, as the controls travel with it.
  WaitShown(DialogId::kInGameMenu);
  ClickControl(*menu, "Replay");
  WaitClosed(DialogId::kInGameMenu);
  EXPECT_EQ(Screen().State(), PlayState::kLevelName);
  EXPECT_NE(app_->FindDialog(DialogId::kLevelName), nullptr);
  // Three minutes in hundredths, 18000, and 50 more: 18050. The full time stands because the level
  // is back at its name and the clock has not begun to run.
  EXPECT_EQ(Screen().Time(), 3 * 6000 + 50);
  EXPECT_EQ(Board().TilesPresent(), 2) << "dealt afresh";
  EXPECT_EQ(Screen().PauseCount(), 0);
}

// The quit dialog over the menu, by its buttons.
struct QuitAnswer {
  // The name of the control to click in the quit dialog; it also serves as the test's name.
  const char* button;
  int mode;
  // The screen switches expected, in order; empty when the answer does not leave the play screen.
  std::vector<int> transitions;
  int shutDowns;
  bool menuStays;
};

void PrintTo(const QuitAnswer& answer, std::ostream* out) { *out << answer.button; }

class QuitAnswerTest : public LevelEndTest, public ::testing::WithParamInterface<QuitAnswer> {};

// Follows the whole path by clicks: Escape opens the menu, its "Quit" opens the second dialog, and
// that dialog's button decides. The effects are read from the context, which records switches and
// shutdowns, and from the screen's state and pause count.
TEST_P(QuitAnswerTest, TheQuitDialogsAnswerReachesThePlayScreenThroughTheMenu) {
  const QuitAnswer& answer = GetParam();
  UseTwoTileLevels(1, 2, 3);
  Play(answer.mode);
  Screen().OnKeyReleased(Platform::kVkEscape);
  auto* menu = Open<GameMenuWidjet_t>(DialogId::kInGameMenu);
  ASSERT_NE(menu, nullptr);
  WaitShown(DialogId::kInGameMenu);
  ClickControl(*menu, "Quit");
  FlyWidget_t* quit = Open(GameMenuWidjet_t::kQuitDialogId);
  ASSERT_NE(quit, nullptr);
  WaitShown(GameMenuWidjet_t::kQuitDialogId);
  ClickControl(*quit, answer.button);
  WaitClosed(GameMenuWidjet_t::kQuitDialogId);
  if (answer.menuStays) {
    // There is no closing to wait for, so a hundred updates give a menu that wrongly leaves the
    // time to do so.
    Step(100);
    EXPECT_NE(app_->FindDialog(DialogId::kInGameMenu), nullptr);
    EXPECT_EQ(Screen().PauseCount(), 1);
  } else {
    WaitClosed(DialogId::kInGameMenu);
    EXPECT_EQ(Screen().PauseCount(), 0);
  }
  EXPECT_EQ(context_->transitions, answer.transitions);
  EXPECT_EQ(context_->shutDowns, answer.shutDowns);
  // Once a switch has been asked for, the screen must have stopped playing.
  if (!answer.transitions.empty()) {
    EXPECT_EQ(Screen().State(), PlayState::kIdle);
  }
  // Of the cases below this concerns "Levels" alone, the one in simple mode: going back to the
  // level list gives up the level in progress.
  if (answer.mode == kSimple && !answer.transitions.empty()) {
    EXPECT_FALSE(Progress().levelInProgress);
  }
}

// "Quit" asks for one shutdown and no switch, and the menu stays up with its hold. "Cancel"
// differs from it only in asking for no shutdown. "Menu" and "Levels" each make one switch and
// take the menu away.
INSTANTIATE_TEST_SUITE_P(
    Buttons, QuitAnswerTest,
    ::testing::Values(QuitAnswer{"Quit", UserProfile::kAdventureMode, {}, 1, true},
                      QuitAnswer{"Menu", UserProfile::kAdventureMode, {Transition::kPlayToMain}, 0, false},
                      QuitAnswer{"Levels", UserProfile::kSimpleMode, {Transition::kPlayToSimple}, 0, false},
                      QuitAnswer{"Cancel", UserProfile::kAdventureMode, {}, 0, true}),
    [](const ::testing::TestParamInfo<QuitAnswer>& answer) { return std::string(answer.param.button); });

// A dialog file damaged three ways, and the path of the level's end through that dialog.
enum class DialogDamage { kMissing, kRandomBytes, kWithoutControl };
enum class Path { kLose, kOnePairLeft, kFlyMessage, kLevelComplete, kMenu };

// The file is relative to the game folder. The control names the section to cut out and is read
// only for kWithoutControl; the other cases leave it empty.
struct DamagedDialog {
  const char* name;
  const char* file;
  DialogDamage damage;
  const char* control;
  Path path;
};

void PrintTo(const DamagedDialog& dialog, std::ostream* out) { *out << dialog.name; }

class DamagedDialogTest : public LevelEndTest, public ::testing::WithParamInterface<DamagedDialog> {
 protected:
  // Must run before the game is started, so that the damaged file is the one loaded. The text
  // comes from the shipped folder, and only the test's copy is changed.
  void DamageFile(const DamagedDialog& dialog) {
    const fs::path shipped = fs::path(ZENTARIA_GAMEDATA) / dialog.file;
    std::ifstream in(shipped, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Override writes CR LF for each "\n", so the file's own CRs are taken out first, or they
    // would be doubled.
    std::erase(text, '\r');
    // Done for every kind of damage: it turns the linked folder and file into the test's own, so
    // that the removal and the raw write below cannot reach the shipped file.
    Override(dialog.file, "");
    switch (dialog.damage) {
      case DialogDamage::kMissing:
        fs::remove(gameFolder_ / dialog.file);
        break;
      case DialogDamage::kRandomBytes: {
        // The fixed seed gives the same 600 bytes on every run, so a failure can be repeated.
        std::mt19937 generator(36);
        std::ofstream out(gameFolder_ / dialog.file, std::ios::binary);
        for (int i = 0; i < 600; ++i) out.put(static_cast<char>(generator() & 0xFF));
        break;
      }
      case DialogDamage::kWithoutControl: {
        // The closing bracket is part of the search, so a section whose name merely begins with
        // the control's is not taken for it.
        const std::string header = std::string("[") + dialog.control + "]";
        const std::size_t start = text.find(header);
        ASSERT_NE(start, std::string::npos) << header;
        const std::size_t end = text.find('[', start + 1);
        // Cuts from the header up to the next "[", or to the end of the text for the last section.
        // From "[A]\nx=1\n[B]\n" without A, start is 0 and end is 8, which leaves "[B]\n".
        text.erase(start, end == std::string::npos ? std::string::npos : end - start);
        Override(dialog.file, text);
        break;
      }
    }
  }
};

TEST_P(DamagedDialogTest, NoCrashAndTheLevelStillEnds) {
  const DamagedDialog& dialog = GetParam();
  DamageFile(dialog);
  // This path needs four tiles that can all be given different kinds; a level of two tiles is
  // enough for the others.
  if (dialog.path == Path::kOnePairLeft) {
    OverrideAdventureStage("[Level01]\nName=LevelMorningMist\nLayout=row.lay\nType=0\nTime=3\n");
    OverrideLayout("row.lay", {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}});
  } else {
    UseTwoTileLevels(1, 2, 3);
  }
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  switch (dialog.path) {
    case Path::kLose:
      screen.OnKeyReleased(Platform::kVkEnd);
      // Either outcome is accepted for a damaged file: a dialog that opens must work, and one that
      // does not open must leave the level with a way out.
      if (FlyWidget_t* lose = Open(DialogId::kLose)) {
        WaitShown(DialogId::kLose);
        ClickControl(*lose, "Replay");
        WaitClosed(DialogId::kLose);
        EXPECT_EQ(screen.State(), PlayState::kLevelName);
      } else {
        // Without its dialog the lost level ends in the main menu.
        EXPECT_EQ(context_->transitions, std::vector<int>{Transition::kPlayToMain});
        EXPECT_EQ(screen.State(), PlayState::kIdle);
      }
      break;
    case Path::kOnePairLeft:
      // The kinds 1 to 4 are all different, so no two tiles match. The pairs have to be found
      // again before the check, which would otherwise go by those of the dealt board.
      for (int item = 0; item < 4; ++item) Board().SetTileKind(item, item + 1);
      Board().FindFreePairs();
      screen.CheckAfterMove();
      EXPECT_EQ(CueCount("nomoremoves"), 1);
      if (FlyWidget_t* onePair = Open(DialogId::kOnePairLeft)) {
        WaitShown(DialogId::kOnePairLeft);
        ClickControl(*onePair, "Ok");
        WaitClosed(DialogId::kOnePairLeft);
      }
      // Holds with or without the dialog: one that never opened must not leave the board paused,
      // as nothing would be there to release it.
      EXPECT_EQ(screen.PauseCount(), 0);
      screen.OnButtonClicked(BoardWidjet_t::kShuffleButtonId);
      break;
    case Path::kFlyMessage:
      screen.OnNoMoreMoves();
      // No button is pressed here; the message has to go by itself. The lose dialog must follow,
      // and its own file is intact in these cases.
      WaitClosed(DialogId::kPlayFlyMessage);
      EXPECT_NE(app_->FindDialog(DialogId::kLose), nullptr);
      break;
    case Path::kLevelComplete:
      screen.OnKeyReleased(Platform::kVkDelete);
      ASSERT_TRUE(StepUntil([&] { return screen.TallyDone(); }, 800));
      // Without the dialog there is nothing to confirm, and the screen has to reach the next level
      // unaided.
      if (app_->FindDialog(DialogId::kLevelComplete)) {
        PressKey(Platform::kVkReturn);
        WaitClosed(DialogId::kLevelComplete);
      }
      EXPECT_EQ(screen.State(), PlayState::kLevelName) << "the next level";
      break;
    case Path::kMenu:
      screen.OnKeyReleased(Platform::kVkEscape);
      // When no menu opens, the first Escape must have no lasting effect: no hold, and the board
      // still in play.
      if (app_->FindDialog(DialogId::kInGameMenu)) {
        PressKey(Platform::kVkEscape);
        WaitClosed(DialogId::kInGameMenu);
      }
      EXPECT_EQ(screen.PauseCount(), 0);
      EXPECT_EQ(screen.State(), PlayState::kPlaying);
      break;
  }
  // Some more updates after the path has ended, so that trouble that only shows later still falls
  // within the test.
  Step(50);
  // The board still draws, unless the screen has left.
  if (context_->transitions.empty()) {
    // The painting goes through every child of the manager, so a half-loaded dialog still on show
    // is drawn as well.
    EXPECT_GT(PaintedPixels(), 0);
  }
}

// Each of the five files is tried missing, filled with random bytes and without a named control,
// the one-pair dialog with two different controls. The path must be the one that opens the file's
// dialog, or the damage would go untested. "LoseWithoutNewBoard" cuts "ReplayNewBoard" and leaves
// "Replay", which the test clicks.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDialogTest,
    ::testing::Values(
        DamagedDialog{"LoseMissing", "ui/LoseGameUI.txt", DialogDamage::kMissing, "", Path::kLose},
        DamagedDialog{"LoseRandom", "ui/LoseGameUI.txt", DialogDamage::kRandomBytes, "", Path::kLose},
        DamagedDialog{"LoseWithoutNewBoard", "ui/LoseGameUI.txt", DialogDamage::kWithoutControl, "ReplayNewBoard",
                      Path::kLose},
        DamagedDialog{"OnePairMissing", "ui/OneParaLeft.txt", DialogDamage::kMissing, "", Path::kOnePairLeft},
        DamagedDialog{"OnePairRandom", "ui/OneParaLeft.txt", DialogDamage::kRandomBytes, "", Path::kOnePairLeft},
        DamagedDialog{"OnePairWithoutMessage", "ui/OneParaLeft.txt", DialogDamage::kWithoutControl, "Message1",
                      Path::kOnePairLeft},
        DamagedDialog{"OnePairWithoutDontShow", "ui/OneParaLeft.txt", DialogDamage::kWithoutControl, "DontShow",
                      Path::kOnePairLeft},
        DamagedDialog{"FlyMessageMissing", "ui/flywindowUI.txt", DialogDamage::kMissing, "", Path::kFlyMessage},
        DamagedDialog{"FlyMessageRandom", "ui/flywindowUI.txt", DialogDamage::kRandomBytes, "", Path::kFlyMessage},
        DamagedDialog{"FlyMessageWithoutLabel", "ui/flywindowUI.txt", DialogDamage::kWithoutControl, "Label",
                      Path::kFlyMessage},
        DamagedDialog{"LevelCompleteMissing", "ui/LevelComplete.txt", DialogDamage::kMissing, "", Path::kLevelComplete},
        DamagedDialog{"LevelCompleteRandom", "ui/LevelComplete.txt", DialogDamage::kRandomBytes, "",
                      Path::kLevelComplete},
        DamagedDialog{"LevelCompleteWithoutLevelLabel", "ui/LevelComplete.txt", DialogDamage::kWithoutControl,
                      "LevelLbl", Path::kLevelComplete},
        DamagedDialog{"MenuMissing", "ui/GameMenuUI.txt", DialogDamage::kMissing, "", Path::kMenu},
        DamagedDialog{"MenuRandom", "ui/GameMenuUI.txt", DialogDamage::kRandomBytes, "", Path::kMenu},
        DamagedDialog{"MenuWithoutContinue", "ui/GameMenuUI.txt", DialogDamage::kWithoutControl, "Continue",
                      Path::kMenu}),
    [](const ::testing::TestParamInfo<DamagedDialog>& dialog) { return std::string(dialog.param.name); });

}  // namespace
}  // namespace Lumo::Testing
