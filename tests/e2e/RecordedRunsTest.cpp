// Scripted runs of the assembled game, each recorded in the test's process and played back
// by the shipped program (see RecordedRunTest.h). The recordings stay in the recordings
// folder after their test, named after it: "FirstRunClearsASingleLevel.dmo" creates a player,
// clears a level and exits; "FirstRunThroughTheAdventuresFirstStage.dmo" plays the adventure's
// whole first stage. Frames the scripts pass are written beside the test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RecordedRunTest.h"
#include "game/app/DialogId.h"
#include "game/app/UserProfiles.h"
#include "game/board/TileCell.h"
#include "game/play/BoardWidjet.h"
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
  Lumo::MapWidget_t& Map() { return *static_cast<Lumo::MapWidget_t*>(app_->Screen(Lumo::kMapScreen)); }

  // The help's page of the tool tiles, after the seven game types' pages.
  static constexpr int kToolTilesPage = 7;
  static constexpr int kPlayed = Lumo::MapWidget_t::kPlayed;
  static constexpr int kCurrent = Lumo::MapWidget_t::kCurrent;
  static constexpr int kNotReached = Lumo::MapWidget_t::kNotReached;

  // The states of the map's level markers, in the stage's order.
  std::vector<int> MarkerStates() {
    std::vector<int> states;
    for (const Lumo::MapWidget_t::Marker& marker : Map().Markers()) states.push_back(marker.state);
    return states;
  }

  // Waits until the adventure's level at that place of the stage plays; the help page it opens
  // the first time is closed, its frame written under the name from that one. Its page, or -1
  // when none opened.
  int AwaitAdventureLevel(int position, const std::string& shot) {
    const ModeProgress& progress = *app_->Profiles().CurrentProgress();
    EXPECT_TRUE(RunUntil([&] { return progress.levelPosition == position && !Play().LevelCleared() && TakesMoves(); }))
        << "level " << position + 1 << " plays";
    // The help page opens in the very update that lets the board play.
    auto* help = dynamic_cast<Lumo::HelpWidget_t*>(app_->FindDialog(Lumo::DialogId::kHelp));
    if (!help) return -1;
    EXPECT_TRUE(RunUntil([&] { return help->visible; })) << "the help page of level " << position + 1;
    const int page = help->Pages().CurrentPage();
    Settle();
    Shoot(shot + "-help");
    ClickOn(*help, help->CloseButton());
    EXPECT_TRUE(RunUntil([&] { return !app_->FindDialog(Lumo::DialogId::kHelp) && TakesMoves(); }))
        << "the help page closed, level " << position + 1 << " plays";
    return page;
  }

  // The level at that place of the stage: it plays (its first help page closed), the scripted
  // player clears the board and the level-complete dialog is answered. The frames are written
  // under the names from that one.
  void ClearAdventureLevel(int position, const std::string& shot) {
    AwaitAdventureLevel(position, shot);
    PlayToTheEnd("the adventure's level " + std::to_string(position + 1), shot);
    ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete(Tally::kWatched, shot + "-complete"));
  }

  // The tool tile of that type on the board; -1 when none is left.
  int ToolOfType(int type) {
    for (int i = 0; i < Board().ItemCount(); ++i) {
      const TileCell& tile = Board().Item(i).First();
      if (tile.present && tile.type == type) return i;
    }
    return -1;
  }

  // A free tile of a pair the board offers, not the one selected.
  int FreeTileWithAPartner() {
    for (const auto& [a, b] : Board().AvailablePairs()) {
      if (a != Board().Selected() && Pickable(a)) return a;
    }
    return -1;
  }

  // How many tiles a selection marks while the lightning tool lasts: the selected tile and
  // its partners, when it has any.
  int TilesMarkedFor(int tile) {
    std::vector<TileCell*> marked;
    Board().CollectSelectionHints(marked);
    EXPECT_EQ(Board().Selected(), tile);
    return marked.size() >= 2 ? static_cast<int>(marked.size()) : 0;
  }

  // The tools tried by hand on the first level that holds them: the swap tool taken and put
  // back unused by a right click; the lightning tool taken, a tile selected with its partners
  // marked, and taken back by Undo, which ends the marking; then taken again and left to run
  // out its 3000 updates of play, after which a selection marks nothing.
  void TryTheToolsByHand() {
    const int swap = ToolOfType(TileType::kSwapTool);
    ASSERT_GE(swap, 0);
    ClickTiles({swap});
    ASSERT_TRUE(RunUntil([&] { return Board().toolMode == Lumo::Layout_t::kSwapTool; })) << "the swap tool taken";
    Settle();
    Shoot("e2e-tool-swap-taken");
    Click(512, 400, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(RunUntil([&] { return Board().toolMode == Lumo::Layout_t::kNoTool; })) << "a right click puts it back";
    EXPECT_TRUE(Board().Item(swap).First().present) << "the swap tool unused";

    const int lightning = ToolOfType(TileType::kInstantTool);
    ASSERT_GE(lightning, 0);
    ClickTiles({lightning});
    ASSERT_TRUE(RunUntil([&] { return !Board().Item(lightning).First().present; }))
        << "the lightning tool goes at once";
    EXPECT_GT(Play().ShowPartnersCountdown(), Lumo::BoardWidjet_t::kShowPartnersUpdates - 100);
    int tile = FreeTileWithAPartner();
    ASSERT_GE(tile, 0);
    ClickTiles({tile});
    ASSERT_TRUE(RunUntil([&] { return Board().Selected() == tile; }));
    const int marked = TilesMarkedFor(tile);
    EXPECT_GE(marked, 2) << "the tile and its partner";
    EXPECT_EQ(static_cast<int>(Play().Effects().HintMarkers().Count()), marked);
    Settle();
    Shoot("e2e-tool-lightning-partners");
    ClickOn(Play(), Play().UndoButton());
    ASSERT_TRUE(RunUntil([&] { return Board().Item(lightning).First().present; })) << "Undo brings the tool back";
    EXPECT_EQ(Play().ShowPartnersCountdown(), 0) << "and ends its time";
    EXPECT_EQ(Play().Effects().HintMarkers().Count(), 0u) << "and its marks";

    ASSERT_TRUE(RunUntil([&] { return TakesMoves(); }));
    ClickTiles({lightning});
    ASSERT_TRUE(RunUntil([&] { return Play().ShowPartnersCountdown() > 0; })) << "the lightning tool again";
    ASSERT_TRUE(RunUntil([&] { return Play().ShowPartnersCountdown() == 0; })) << "its 3000 updates run out";
    tile = FreeTileWithAPartner();
    ASSERT_GE(tile, 0);
    ClickTiles({tile});
    ASSERT_TRUE(RunUntil([&] { return Board().Selected() == tile; }));
    Settle();
    EXPECT_EQ(Play().Effects().HintMarkers().Count(), 0u) << "a selection after its time marks nothing";
  }
};

// A new player's first run through the adventure's first stage: the name "Ann", the comic
// (skipped once its page is in), the first stage's map and its first level, with the help page
// of its game type closed, cleared by the scripted player and its level-complete dialog
// answered. The second level starts, the first with tool tiles: it opens the tool tiles' help
// page, which is closed; the in-game menu's "Quit" and the quit dialog's answer lead to the
// main menu, whose adventure offers the game in progress to continue: the map shows the first
// level played and the second current. On the second level (its help page not again) the
// tools are tried by hand: a right click puts the swap tool back; the lightning tool marks a
// selected tile's partners until Undo takes it back, and again until its time runs out. The
// scripted player clears the second, third and fourth levels, using every tool tile of the
// second and the fourth (the help page of the third's new game type closed, every
// level-complete dialog answered), the stage's end leads to the second stage's map, then back
// to the main menu and the window closed. No stage file places a pickup.
TEST_F(RecordedRuns, FirstRunThroughTheAdventuresFirstStage) {
  ASSERT_NO_FATAL_FAILURE(StartRecording());
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  Settle();
  ClickOn(Main(), Main().Description()->FindControl("Game_Adventure"));
  ASSERT_TRUE(AwaitScreen(Lumo::kComicScreen, "the comic"));
  auto& comic = *static_cast<Lumo::ComixWidget*>(app_->Screen(Lumo::kComicScreen));
  RunFor(2500);
  Shoot("e2e-comic");
  ClickOn(comic, comic.SkipButton());
  ASSERT_TRUE(AwaitScreen(Lumo::kMapScreen, "the map after the comic"));
  EXPECT_EQ(MarkerStates(), (std::vector<int>{kCurrent, kNotReached, kNotReached, kNotReached}));
  Shoot("e2e-map-stage-1");
  ClickOn(Map(), Map().Description()->FindControl("Play"));
  ASSERT_NO_FATAL_FAILURE(ClearAdventureLevel(0, "e2e-adventure-level"));

  const ModeProgress& progress = *app_->Profiles().CurrentProgress();
  EXPECT_EQ(AwaitAdventureLevel(1, "e2e-adventure-level-2"), kToolTilesPage)
      << "the second level, the first with tool tiles, opens their page";
  Settle();
  Shoot("e2e-adventure-next-level");
  ASSERT_NO_FATAL_FAILURE(QuitToMainMenuAndContinueAdventure("e2e"));
  EXPECT_EQ(MarkerStates(), (std::vector<int>{kPlayed, kCurrent, kNotReached, kNotReached}))
      << "the first level played, the second current";
  Shoot("e2e-map-stage-1-continued");
  ClickOn(Map(), Map().Description()->FindControl("Play"));
  EXPECT_EQ(AwaitAdventureLevel(1, "e2e-adventure-level-2-continued"), -1) << "its page opens once";
  ASSERT_TRUE(Board().HasToolTiles());
  ASSERT_NO_FATAL_FAILURE(TryTheToolsByHand());
  PlayToTheEnd("the adventure's level 2", "e2e-adventure-level-2");
  EXPECT_FALSE(Board().HasToolTiles()) << "every tool used";
  ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete(Tally::kWatched, "e2e-adventure-level-2-complete"));
  for (int position = 2; position < 4; ++position) {
    ASSERT_NO_FATAL_FAILURE(ClearAdventureLevel(position, "e2e-adventure-level-" + std::to_string(position + 1)));
  }

  ASSERT_TRUE(AwaitScreen(Lumo::kMapScreen, "the next stage's map"));
  EXPECT_EQ(progress.stageIndex, 1);
  EXPECT_EQ(MarkerStates(), (std::vector<int>{kCurrent, kNotReached, kNotReached, kNotReached}));
  Shoot("e2e-map-stage-2-played");
  ClickOn(Map(), Map().Description()->FindControl("Back"));
  ASSERT_TRUE(AwaitScreen(Lumo::kMainScreen, "the main menu after the map"));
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
  EXPECT_EQ(app_->Profiles().CurrentProgress()->levelRecords.size(), 2u) << "two levels open";
  ClickOn(Browser(), Browser().LevelButton(0));
  ClickOn(Browser(), Browser().Description()->FindControl("Play"));
  ASSERT_TRUE(RunUntil([&] { return Play().visible && TakesMoves(); })) << "the first level plays";
  PlayToTheEnd("the first single level", "e2e-single-level");
  ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete(Tally::kWatched, "e2e-single-level-complete"));
  ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "back in the browser"));
  Shoot("e2e-browser-after");
  EXPECT_EQ(app_->Profiles().CurrentProgress()->levelRecords.size(), 4u) << "a fast level opens two more";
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
  ASSERT_TRUE(RunUntil([&] { return Play().DeveloperMode(); })) << "key 192 with \"debug.txt\"";
  const ModeProgress& progress = *app_->Profiles().CurrentProgress();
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
  ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete(Tally::kWatched, "e2e-last-type-complete"));
  ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "back in the browser"));
  ASSERT_NO_FATAL_FAILURE(EndRecording());
  ExpectPlaybackEndsAsRecorded();
}

}  // namespace
