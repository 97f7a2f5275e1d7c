// The adventure campaign from a first run to its end, recorded in the test's process and
// played back by the shipped program (see RecordedRunTest.h), with "debug.txt" beside the
// program: the scripted player clears the first level by hand, the board's developer keys
// (key 192, then Delete) clear every other. The recording stays in the recordings folder as
// "CampaignFromFirstRunToTheHighScores.dmo"; frames the script passes are written beside the
// test.
#include <gtest/gtest.h>

#include <string>

#include "RecordedRunTest.h"
#include "game/app/DialogId.h"
#include "game/app/HighScoreTable.h"
#include "game/app/UserProfiles.h"
#include "game/screens/ComixWidget.h"
#include "game/screens/GameOverWidget.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/MainScreen.h"
#include "game/screens/MapWidget.h"
#include "game/screens/SimpleWidget.h"

namespace {

// The shipped campaign: three stages of four levels each.
constexpr int kStages = 3;
constexpr int kLevelsPerStage = 4;

class CampaignRun : public RecordedRunTest {
 protected:
  Lumo::MainScreen& Main() { return *static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen)); }
  Lumo::MapWidget_t& Map() { return *static_cast<Lumo::MapWidget_t*>(app_->Screen(Lumo::kMapScreen)); }
  const ModeProgress& Progress() { return *app_->Profiles().CurrentProgress(); }

  Lumo::HelpWidget_t* Help() { return dynamic_cast<Lumo::HelpWidget_t*>(app_->FindDialog(Lumo::DialogId::kHelp)); }

  // The map's markers, one letter each: 'p' played, 'c' current, 'n' not reached.
  std::string MapMarkers() {
    std::string states;
    for (const Lumo::MapWidget_t::Marker& marker : Map().Markers()) {
      states += marker.state == Lumo::MapWidget_t::kPlayed    ? 'p'
                : marker.state == Lumo::MapWidget_t::kCurrent ? 'c'
                                                              : 'n';
    }
    return states;
  }

  // Waits for the level to take moves, closing the help page of a game type met for the
  // first time and an adventure's tip on the way.
  bool AwaitLevelPlays(const std::string& what) {
    for (int answers = 0; answers < 5; ++answers) {
      Lumo::HelpWidget_t* help = nullptr;
      const bool ready = RunUntil([&] {
        help = Help();
        return (help && help->visible) || TakesMoves() || Tip();
      });
      if (!ready) break;
      if (!help) return AwaitMoves();
      Settle();
      ClickOn(*help, help->CloseButton());
      if (!RunUntil([&] { return !Help(); })) break;
    }
    ADD_FAILURE() << what << " does not take moves";
    return false;
  }

  // The level the progress stands at, cleared by the developer key Delete.
  void ClearWithDeleteKey(int stage, int position) {
    const std::string what = "level " + std::to_string(stage + 1) + "-" + std::to_string(position + 1);
    ASSERT_TRUE(AwaitLevelPlays(what));
    ASSERT_EQ(Progress().stageIndex, stage) << what;
    ASSERT_EQ(Progress().levelPosition, position) << what;
    Press(SDLK_DELETE, SDL_SCANCODE_DELETE);
    ASSERT_TRUE(RunUntil([&] { return Play().LevelCleared(); })) << what << " cleared by Delete";
    ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete(Tally::kSkipped));
  }

  // The map of a stage just reached: its first level current, none played; then on to it.
  void PlayOnFromNewStageMap(int stage, const std::string& shot) {
    ASSERT_TRUE(AwaitScreen(Lumo::kMapScreen, "the next stage's map"));
    EXPECT_EQ(Progress().stageIndex, stage);
    EXPECT_EQ(MapMarkers(), "c" + std::string(kLevelsPerStage - 1, 'n')) << "stage " << stage + 1;
    Shoot(shot);
    ClickOn(Map(), Map().Description()->FindControl("Play"));
  }
};

// A new player's whole campaign: the name "Ann", the comic skipped, the first stage's map
// with its first level current, that level cleared by the scripted player after its help
// page, the next level begun (its tool tiles' help page closed) and left through the in-game
// menu's quit to the main menu; the adventure continued from the main menu's question onto
// the map with one level played; the remaining levels cleared by the developer keys, each new
// stage's map on the way; the closing story read page by page to the high-score table with
// Ann's entry; back to the main menu and into the single levels, whose browser opens two of
// them.
TEST_F(CampaignRun, CampaignFromFirstRunToTheHighScores) {
  UseGameFolderWithDeveloperKeys();
  ASSERT_NO_FATAL_FAILURE(StartRecording());
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  Settle();
  ClickOn(Main(), Main().Description()->FindControl("Game_Adventure"));
  ASSERT_TRUE(AwaitScreen(Lumo::kComicScreen, "the comic"));
  auto& comic = *static_cast<Lumo::ComixWidget*>(app_->Screen(Lumo::kComicScreen));
  ClickOn(comic, comic.SkipButton());
  ASSERT_TRUE(AwaitScreen(Lumo::kMapScreen, "the map after the comic"));
  EXPECT_EQ(Progress().stageIndex, 0);
  EXPECT_EQ(MapMarkers(), "c" + std::string(kLevelsPerStage - 1, 'n')) << "the first level current";
  Shoot("e2e-campaign-map-stage-1");
  ClickOn(Map(), Map().Description()->FindControl("Play"));

  ASSERT_TRUE(AwaitLevelPlays("the first level"));
  PlayToTheEnd("the first level");
  ASSERT_NO_FATAL_FAILURE(AnswerLevelComplete(Tally::kWatched, "e2e-campaign-level-complete"));
  ASSERT_TRUE(RunUntil([&] { return Progress().levelPosition == 1; })) << "the next level";
  ASSERT_TRUE(AwaitLevelPlays("the next level, the first with tool tiles"));

  ASSERT_NO_FATAL_FAILURE(QuitToMainMenuAndContinueAdventure());
  EXPECT_EQ(Progress().stageIndex, 0);
  EXPECT_EQ(MapMarkers(), "pc" + std::string(kLevelsPerStage - 2, 'n')) << "the first level played, the second current";
  Shoot("e2e-campaign-map-continued");
  ClickOn(Map(), Map().Description()->FindControl("Play"));

  ASSERT_TRUE(AwaitLevelPlays("the second level"));
  Press(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
  ASSERT_TRUE(RunUntil([&] { return Play().DeveloperMode(); })) << "key 192 with \"debug.txt\"";
  for (int stage = 0; stage < kStages; ++stage) {
    if (stage > 0) {
      ASSERT_NO_FATAL_FAILURE(PlayOnFromNewStageMap(
          stage, stage == 1 ? "e2e-map-stage-2" : "e2e-campaign-map-stage-" + std::to_string(stage + 1)));
    }
    for (int position = stage == 0 ? 1 : 0; position < kLevelsPerStage; ++position) {
      ASSERT_NO_FATAL_FAILURE(ClearWithDeleteKey(stage, position));
    }
  }

  ASSERT_TRUE(AwaitScreen(Lumo::kGameOverScreen, "the closing story after the last level"));
  auto& story = *static_cast<Lumo::GameOverWidget*>(app_->Screen(Lumo::kGameOverScreen));
  ASSERT_GE(story.Pages().PageCount(), 3);
  ASSERT_TRUE(RunUntil([&] { return story.Pages().CharactersShown() >= 20; })) << "the first item types out";
  Shoot("e2e-story-page");
  // Each click shows the running item whole, ends its hold or turns a finished page.
  for (int clicks = 0; clicks < 60 && app_->NewScreen() == &story; ++clicks) {
    Click(512, 384);
    RunFor(150);
  }
  ASSERT_TRUE(AwaitScreen(Lumo::kHighScoresScreen, "the high scores after the story"));
  auto& scores = *static_cast<Lumo::HighScoresDialog*>(app_->Screen(Lumo::kHighScoresScreen));
  bool annListed = false;
  for (int rank = 0; rank < HighScoreTable::kEntryCount; ++rank) {
    annListed = annListed || app_->HighScores().EntryAt(rank)->name == L"Ann";
  }
  EXPECT_TRUE(annListed) << "the campaign's score entered the table";
  Shoot("e2e-campaign-high-scores");
  ClickOn(scores, scores.Description()->FindControl("Back"));
  ASSERT_TRUE(AwaitScreen(Lumo::kMainScreen, "the main menu after the high scores"));

  ClickOn(Main(), Main().Description()->FindControl("Game_Simple"));
  ASSERT_TRUE(AwaitScreen(Lumo::kSimpleScreen, "the single levels' browser"));
  EXPECT_EQ(app_->Profiles().CurrentProgress()->levelRecords.size(), 2u) << "two levels open";
  Shoot("e2e-campaign-browser");
  ASSERT_NO_FATAL_FAILURE(EndRecording());
  ExpectPlaybackEndsAsRecorded();
}

}  // namespace
