// Scripted runs of the assembled game, each recorded in the test's process and played back
// by the shipped program (see RecordedRunTest.h). The recordings stay in the recordings
// folder after their test, named after it: "FirstRunIntoTheAdventureClearsItsFirstLevel.dmo"
// and "FirstRunClearsASingleLevel.dmo" each create a player, clear a level and exit. Frames the scripts pass are
// written beside the test.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RecordedRunTest.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/DialogId.h"
#include "game/app/UserProfiles.h"
#include "game/screens/ComixWidget.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/MainScreen.h"
#include "game/screens/MapWidget.h"
#include "game/screens/RadioButton.h"
#include "game/screens/SimpleWidget.h"

namespace {

class RecordedRuns : public RecordedRunTest {
 protected:
  Lumo::MainScreen& Main() { return *static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen)); }
  Lumo::SimpleWidget_t& Browser() { return *static_cast<Lumo::SimpleWidget_t*>(app_->Screen(Lumo::kSimpleScreen)); }

  // The level-complete dialog counts the level's numbers up, then "Ok" leads on.
  void AnswerLevelComplete(const std::string& shot) {
    Lumo::FlyWidget_t* complete = AwaitDialog(Lumo::DialogId::kLevelComplete, "the level-complete dialog");
    ASSERT_NE(complete, nullptr);
    const auto* gameScore =
        dynamic_cast<const Lumo::HyperlinkWidget*>(complete->GetUIDescription()->FindControl("GameScoreLblValue"));
    ASSERT_NE(gameScore, nullptr);
    ASSERT_TRUE(RunUntil([&] { return gameScore->visible; })) << "the tally ends";
    Settle();
    Shoot(shot);
    ClickOn(*complete, complete->GetUIDescription()->FindControl("Ok"));
  }
};

// A new player's first run into the adventure: the name "Ann", the comic (skipped once its
// page is in), the first stage's map, its first level with the help page of its game type
// closed and the board cleared by the scripted player, the level-complete dialog, the next
// level's start, and the window closed.
TEST_F(RecordedRuns, FirstRunIntoTheAdventureClearsItsFirstLevel) {
  ASSERT_NO_FATAL_FAILURE(StartRecording());
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  Settle();
  ClickOn(Main(), Main().Description()->FindControl("Game_Adventure"));
  ASSERT_TRUE(AwaitScreen(Lumo::kComicScreen, "the comic"));
  auto& comic = *static_cast<Lumo::ComixWidget*>(app_->Screen(Lumo::kComicScreen));
  RunUntil([] { return false; }, 2500);
  Shoot("e2e-comic");
  ClickOn(comic, comic.SkipButton());
  ASSERT_TRUE(AwaitScreen(Lumo::kMapScreen, "the map after the comic"));
  auto& map = *static_cast<Lumo::MapWidget_t*>(app_->Screen(Lumo::kMapScreen));
  Shoot("e2e-map-stage-1");
  ClickOn(map, map.Description()->FindControl("Play"));

  Lumo::HelpWidget_t* help = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    help = dynamic_cast<Lumo::HelpWidget_t*>(app_->FindDialog(Lumo::DialogId::kHelp));
    return help && help->visible;
  })) << "the help page of the first game type";
  Settle();
  Shoot("e2e-help-page");
  ClickOn(*help, help->CloseButton());
  ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(Lumo::DialogId::kHelp) && TakesMoves(); }))
      << "the help page closed, the level plays";
  PlayToTheEnd("the adventure's first level", "e2e-adventure-level");
  ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete("e2e-adventure-level-complete"));
  const ModeProgress& progress = *UserProfiles::Get().CurrentProgress();
  ASSERT_TRUE(RunUntil([&] {
    return progress.levelPosition == 1 && (TakesMoves() || app_->FindDialog(Lumo::DialogId::kHelp));
  })) << "the next level";
  Settle();
  Shoot("e2e-adventure-next-level");
  ASSERT_NO_FATAL_FAILURE(EndRecording());
  ExpectPlaybackEndsAsRecorded();
}

// A new player's first run: the name "Ann", the single levels' browser, its first level
// cleared by the scripted player, the level-complete dialog back to the browser, which then
// offers more levels, back to the main menu and the window closed.
TEST_F(RecordedRuns, FirstRunClearsASingleLevel) {
  ASSERT_NO_FATAL_FAILURE(StartRecording());
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  Settle();
  ClickOn(Main(), Main().Description()->FindControl("Game_Simple"));
  ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "the single levels' browser"));
  Shoot("e2e-browser-before");
  EXPECT_EQ(UserProfiles::Get().CurrentProgress()->levelRecords.size(), 2u) << "two levels open";
  ClickOn(Browser(), Browser().LevelButton(0));
  ClickOn(Browser(), Browser().Description()->FindControl("Play"));
  ASSERT_TRUE(RunUntil([&] { return Play().visible && TakesMoves(); })) << "the first level plays";
  PlayToTheEnd("the first single level", "e2e-single-level");
  ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete("e2e-single-level-complete"));
  ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "back in the browser"));
  Shoot("e2e-browser-after");
  EXPECT_EQ(UserProfiles::Get().CurrentProgress()->levelRecords.size(), 4u) << "a fast level opens two more";
  ClickOn(Browser(), Browser().Description()->FindControl("Back"));
  ASSERT_TRUE(AwaitScreen(Lumo::kMainScreen, "the main menu"));
  ASSERT_NO_FATAL_FAILURE(EndRecording());
  ExpectPlaybackEndsAsRecorded();
}

// One level of every game type: a first run into the single levels, the developer keys
// switched on by key 192 with "debug.txt" beside the program, the first level and then keys
// 2 to 7 start the first stage's levels, one per game type, each cleared by the scripted player (memory by
// reveals, swaps in the swap mode, the four rivers' paths, all as the board's rules offer).
TEST_F(RecordedRuns, OneLevelOfEachGameType) {
  UseGameFolderWithDeveloperKeys();
  ASSERT_NO_FATAL_FAILURE(StartRecording());
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  Settle();
  ClickOn(Main(), Main().Description()->FindControl("Game_Simple"));
  ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "the single levels' browser"));
  ClickOn(Browser(), Browser().Description()->FindControl("Play"));
  ASSERT_TRUE(RunUntil([&] { return Play().visible && TakesMoves(); })) << "the first level plays";
  Press(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
  ASSERT_TRUE(RunUntil([&] { return Play().DeveloperMode(); }, 10000)) << "key 192 with \"debug.txt\"";
  const ModeProgress& progress = *UserProfiles::Get().CurrentProgress();
  std::set<int> typesPlayed;
  for (int key = 1; key <= 7; ++key) {
    // The first level already plays: key 1 would only deal it anew.
    if (key > 1) Press(SDLK_0 + key, static_cast<SDL_Scancode>(SDL_SCANCODE_1 + key - 1));
    ASSERT_TRUE(RunUntil([&] { return progress.levelPosition == key - 1 && !Play().LevelCleared() && TakesMoves(); }))
        << "key " << key << " starts level " << key;
    const int type = Play().GameType();
    typesPlayed.insert(type);
    PlayToTheEnd("game type " + std::to_string(type), "e2e-game-type-" + std::to_string(type));
  }
  EXPECT_EQ(typesPlayed.size(), 7u) << "the first stage's levels hold every game type";
  ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete("e2e-last-type-complete"));
  ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "back in the browser"));
  ASSERT_NO_FATAL_FAILURE(EndRecording());
  ExpectPlaybackEndsAsRecorded();
}

}  // namespace
