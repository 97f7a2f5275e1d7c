// The soak's recording: half an hour and more of play recorded in the test's process (see
// RecordedRunTest.h), for scripts/soak.sh to play back with the release program while it
// watches the program's memory, descriptors and threads. The script goes round and round:
// a player created through the player selection dialog (the first named at the first run;
// once six exist, the current one chosen again), the options, every help page and the high
// scores from the main menu, the adventure's comic, map and first level, its second left
// through the in-game menu's quit dialog, then the simple mode's first stage level by level,
// one level of every game type, with the in-game menu's options and help pages in one of
// them. It is no test of CI: scripts/soak.sh runs it with
// "--gtest_also_run_disabled_tests" and takes "SoakOfEveryMode.dmo" from the recordings
// folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "RecordedRunTest.h"
#include "engine/widgets/ListWidget.h"
#include "game/app/DialogId.h"
#include "game/app/UserProfiles.h"
#include "game/screens/ComixWidget.h"
#include "game/screens/GameMenuWidjet.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/MainScreen.h"
#include "game/screens/MapWidget.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/RadioButton.h"
#include "game/screens/SimpleWidget.h"

namespace {

class SoakRecording : public RecordedRunTest {
 protected:
  // The game's own updates per minute of play: the playback runs as long as they last.
  static constexpr int kUpdatesPerMinute = 6000;
  static constexpr int kSimpleLevels = 7;
  static constexpr const char* kNewNames[] = {"Bea", "Cal", "Dee", "Eve", "Fay"};

  Lumo::MainScreen& Main() { return *static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen)); }
  Lumo::SimpleWidget_t& Browser() { return *static_cast<Lumo::SimpleWidget_t*>(app_->Screen(Lumo::kSimpleScreen)); }

  void ClickMainButton(const char* name) { ClickOn(Main(), Main().Description()->FindControl(name)); }

  // The screen is the one coming or shown.
  bool Showing(Lumo::GameScreen screen) {
    const Lumo::Widget* widget = app_->Screen(screen);
    return widget && app_->NewScreen() == widget;
  }

  // The dialog a mode with a game in progress asks first: its game continued, or a new one.
  Lumo::FlyWidget_t* GameChoice() {
    auto* choice = dynamic_cast<Lumo::FlyWidget_t*>(app_->FindDialog(Lumo::DialogId::kSelectGame));
    return choice && choice->state == Lumo::kShown ? choice : nullptr;
  }
  void Choose(Lumo::FlyWidget_t& choice, const char* button) {
    Settle();
    ClickOn(choice, choice.GetUIDescription()->FindControl(button));
  }

  template <typename DialogType>
  DialogType* AwaitOpen(int id, const char* what) {
    DialogType* dialog = nullptr;
    EXPECT_TRUE(RunUntil([&] {
      dialog = dynamic_cast<DialogType*>(app_->FindDialog(id));
      return dialog && dialog->visible && Shown(dialog);
    })) << what;
    Settle();
    return dialog;
  }
  static bool Shown(Lumo::Widget* dialog) {
    auto* fly = dynamic_cast<Lumo::FlyWidget_t*>(dialog);
    return !fly || fly->state == Lumo::kShown;
  }
  bool AwaitClosed(int id, const char* what) {
    const bool closed = RunUntil([&] { return !app_->FindDialog(id); });
    EXPECT_TRUE(closed) << what;
    return closed;
  }

  // The options dialog, opened by its button (it takes the keyboard), closed by "Ok".
  void VisitOptions(const std::function<void()>& open) {
    open();
    Lumo::OptionsDialog* options = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      options = dynamic_cast<Lumo::OptionsDialog*>(app_->widgetManager->FocusWidget());
      return options && Shown(options);
    })) << "the options";
    Settle();
    const int id = options->id;
    ClickOn(*options, options->GetUIDescription()->FindControl("Ok"));
    ASSERT_TRUE(AwaitClosed(id, "the options close"));
  }

  // The help pages, opened by their button, turned to the last and back one, then closed.
  void VisitHelpPages(const std::function<void()>& open) {
    open();
    auto* help = AwaitOpen<Lumo::HelpWidget_t>(Lumo::DialogId::kHelp, "the help pages");
    ASSERT_NE(help, nullptr);
    for (int page = 1; page < help->Pages().PageCount(); ++page) {
      ClickOn(*help, help->NextButton());
      Settle();
    }
    if (help->Pages().PageCount() > 1) ClickOn(*help, help->PrevButton());
    Settle();
    ClickOn(*help, help->CloseButton());
    ASSERT_TRUE(AwaitClosed(Lumo::DialogId::kHelp, "the help pages close"));
  }

  void VisitHighScores() {
    ClickMainButton("Scores");
    ASSERT_TRUE(AwaitScreen(Lumo::kHighScoresScreen, "the high scores"));
    auto& scores = *static_cast<Lumo::HighScoresDialog*>(app_->Screen(Lumo::kHighScoresScreen));
    RunFor(2000);
    ClickOn(scores, scores.Description()->FindControl("Back"));
    ASSERT_TRUE(AwaitScreen(Lumo::kMainScreen, "back from the high scores"));
  }

  // The player selection dialog: a new player named through its first line while fewer
  // than the most exist, else the current player selected again.
  void ChangePlayer(int round) {
    ClickMainButton("ChangeUser");
    auto* players = AwaitOpen<Lumo::NewUserDialog>(Lumo::DialogId::kHoldsPlayerCheck, "the player selection");
    ASSERT_NE(players, nullptr);
    const int count = app_->Profiles().UserCount();
    if (round <= static_cast<int>(std::size(kNewNames)) && count < Lumo::NewUserDialog::kMostPlayers) {
      const Lumo::ListWidget& list = *players->List();
      const int row = list.lineHeight != -1 ? list.lineHeight : list.font->Height();
      const int top = static_cast<int>(-list.scrollPosition * row);
      Click(players->x + list.x + list.width / 3, players->y + list.y + top + row / 2);
      auto* name = AwaitOpen<Lumo::UserNameDialog>(Lumo::DialogId::kUserName, "the new player's name");
      ASSERT_NE(name, nullptr);
      ASSERT_TRUE(RunUntil([&] { return app_->widgetManager->FocusWidget() == name->EditField(); }));
      Type(kNewNames[round - 1]);
      Press(SDLK_RETURN, SDL_SCANCODE_RETURN);
      ASSERT_TRUE(AwaitClosed(Lumo::DialogId::kUserName, "the name is taken"));
      ASSERT_TRUE(RunUntil([&] { return app_->Profiles().UserCount() == count + 1; })) << "a player more";
      Settle();
    }
    ClickOn(*players, players->SelectButton());
    ASSERT_TRUE(AwaitClosed(Lumo::DialogId::kHoldsPlayerCheck, "the player selection closes"));
    Settle();
  }

  // Waits until the level takes moves, closing its game type's help page when it shows.
  void AwaitLevelPlays(const char* what) {
    Lumo::HelpWidget_t* help = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      help = dynamic_cast<Lumo::HelpWidget_t*>(app_->FindDialog(Lumo::DialogId::kHelp));
      return (help && help->visible) || (Play().visible && TakesMoves());
    })) << what;
    if (help) {
      Settle();
      ClickOn(*help, help->CloseButton());
      ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(Lumo::DialogId::kHelp) && TakesMoves(); })) << what;
    }
  }

  // Escape opens the in-game menu.
  Lumo::GameMenuWidjet_t* OpenGameMenu() {
    Press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    return AwaitOpen<Lumo::GameMenuWidjet_t>(Lumo::DialogId::kInGameMenu, "the in-game menu");
  }

  // A few moves in, the in-game menu with its options and help pages; "Continue" goes back.
  void VisitGameMenu() {
    for (int move = 0; move < 3; ++move) ASSERT_TRUE(PlayOneMove()) << "a move before the menu";
    ASSERT_TRUE(AwaitMoves()) << "the board at rest before the menu";
    Lumo::GameMenuWidjet_t* menu = OpenGameMenu();
    ASSERT_NE(menu, nullptr);
    const Lumo::UIDescription_t& items = *menu->GetUIDescription();
    ASSERT_NO_FATAL_FAILURE(VisitOptions([&] { ClickOn(*menu, items.FindControl("Options")); }));
    ASSERT_NO_FATAL_FAILURE(VisitHelpPages([&] { ClickOn(*menu, items.FindControl("Help")); }));
    ClickOn(*menu, items.FindControl("Continue"));
    ASSERT_TRUE(AwaitClosed(Lumo::DialogId::kInGameMenu, "the in-game menu closes"));
    ASSERT_TRUE(RunUntil([&] { return TakesMoves(); })) << "the level plays on";
  }

  // The adventure from its start: the comic when the game shows it, the map, the first
  // level cleared, the next one left through the in-game menu's quit dialog for the menu.
  void PlayAdventureOpening() {
    ClickMainButton("Game_Adventure");
    const auto started = [&] { return Showing(Lumo::kComicScreen) || Showing(Lumo::kMapScreen); };
    ASSERT_TRUE(RunUntil([&] { return GameChoice() || started(); })) << "the adventure starts";
    if (Lumo::FlyWidget_t* choice = GameChoice()) {
      Choose(*choice, "NewGame");
      ASSERT_TRUE(RunUntil(started)) << "a new adventure starts";
    }
    if (Showing(Lumo::kComicScreen)) {
      ASSERT_TRUE(AwaitScreen(Lumo::kComicScreen, "the comic"));
      auto& comic = *static_cast<Lumo::ComixWidget*>(app_->Screen(Lumo::kComicScreen));
      RunFor(6000);
      ClickOn(comic, comic.SkipButton());
    }
    ASSERT_TRUE(AwaitScreen(Lumo::kMapScreen, "the map"));
    auto& map = *static_cast<Lumo::MapWidget_t*>(app_->Screen(Lumo::kMapScreen));
    RunFor(3000);
    ClickOn(map, map.Description()->FindControl("Play"));
    ASSERT_NO_FATAL_FAILURE(AwaitLevelPlays("the adventure's first level"));
    PlayToTheEnd("the adventure's first level");
    ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete(Tally::kWatched));
    const ModeProgress& progress = *app_->Profiles().CurrentProgress();
    ASSERT_TRUE(RunUntil([&] { return progress.levelPosition == 1; })) << "the adventure's next level";
    ASSERT_NO_FATAL_FAILURE(AwaitLevelPlays("the adventure's next level"));
    ASSERT_TRUE(AwaitMoves()) << "the adventure's next level, its tip read";
    Lumo::GameMenuWidjet_t* menu = OpenGameMenu();
    ASSERT_NE(menu, nullptr);
    ClickOn(*menu, menu->GetUIDescription()->FindControl("Quit"));
    auto* quit = AwaitOpen<Lumo::FlyWidget_t>(Lumo::GameMenuWidjet_t::kQuitDialogId, "the quit dialog");
    ASSERT_NE(quit, nullptr);
    ClickOn(*quit, quit->GetUIDescription()->FindControl("Menu"));
    ASSERT_TRUE(AwaitScreen(Lumo::kMainScreen, "the main menu after quitting the adventure"));
  }

  // The simple mode's level at that place in its list, from the main menu back to it; its
  // game type joins the set.
  void PlaySimpleLevel(int level, bool withGameMenu, std::set<int>& types) {
    ClickMainButton("Game_Simple");
    ASSERT_TRUE(RunUntil([&] { return GameChoice() || Showing(Lumo::kSimpleScreen); })) << "the simple mode starts";
    // A new game would close the levels the player has opened.
    if (Lumo::FlyWidget_t* choice = GameChoice()) Choose(*choice, "Continue");
    ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "the single levels' browser"));
    ASSERT_GT(static_cast<int>(app_->Profiles().CurrentProgress()->levelRecords.size()), level) << "level open";
    const int page = level / Lumo::SimpleWidget_t::kSlotCount;
    while (Browser().Page() != page) {
      const int before = Browser().Page();
      ClickOn(Browser(), Browser().Description()->FindControl(before < page ? "NextPage" : "PrevPage"));
      ASSERT_TRUE(RunUntil([&] { return Browser().Page() != before; })) << "the page turns";
      Settle();
    }
    ClickOn(Browser(), Browser().LevelButton(level % Lumo::SimpleWidget_t::kSlotCount));
    ASSERT_EQ(Browser().ChosenRecord(), level);
    RunFor(1000);
    ClickOn(Browser(), Browser().Description()->FindControl("Play"));
    ASSERT_NO_FATAL_FAILURE(AwaitLevelPlays("a single level"));
    types.insert(Play().GameType());
    if (withGameMenu) {
      ASSERT_NO_FATAL_FAILURE(VisitGameMenu());
    }
    PlayToTheEnd("single level " + std::to_string(level + 1));
    ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete(Tally::kWatched));
    ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "back in the browser"));
    ClickOn(Browser(), Browser().Description()->FindControl("Back"));
    ASSERT_TRUE(AwaitScreen(Lumo::kMainScreen, "the main menu"));
  }

  void PlayRound(int round) {
    if (round == 0) {
      ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
      Settle();
    } else {
      ASSERT_NO_FATAL_FAILURE(ChangePlayer(round));
    }
    ASSERT_NO_FATAL_FAILURE(VisitOptions([&] { ClickMainButton("Options"); }));
    ASSERT_NO_FATAL_FAILURE(VisitHelpPages([&] { ClickMainButton("Help"); }));
    ASSERT_NO_FATAL_FAILURE(VisitHighScores());
    ASSERT_NO_FATAL_FAILURE(PlayAdventureOpening());
    std::set<int> types;
    for (int level = 0; level < kSimpleLevels; ++level) {
      ASSERT_NO_FATAL_FAILURE(PlaySimpleLevel(level, level == round % kSimpleLevels, types));
    }
    EXPECT_EQ(types.size(), 7u) << "the simple mode's first stage holds every game type";
  }
};

// Rounds until the recording holds the minutes of play asked for by ZENTARIA_SOAK_MINUTES
// (32 by default: the soak's 30 and a margin), in updates and in the recorder's own time.
using DISABLED_SoakRecording = SoakRecording;
TEST_F(DISABLED_SoakRecording, SoakOfEveryMode) {
  const char* asked = std::getenv("ZENTARIA_SOAK_MINUTES");
  const int minutes = asked && *asked ? std::atoi(asked) : 32;
  ASSERT_GT(minutes, 0) << "ZENTARIA_SOAK_MINUTES";
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
  // At the game's own pace: the soak plays it as a player would, for as long.
  ASSERT_NO_FATAL_FAILURE(StartRecording(1.0));
  for (int round = 0;
       std::chrono::steady_clock::now() < end || app_->Timing().updateCount < minutes * kUpdatesPerMinute; ++round) {
    ASSERT_NO_FATAL_FAILURE(PlayRound(round)) << "round " << round;
  }
  ASSERT_NO_FATAL_FAILURE(EndRecording());
}

}  // namespace
