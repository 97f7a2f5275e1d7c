// Scripted runs of the assembled game, each recorded in the test's process and played back
// by the shipped program (see RecordedRunTest.h). The recordings stay in the recordings
// folder after their test, named after it: "FirstRunClearsASingleLevel.dmo" creates a player,
// clears a level and exits. Frames the scripts pass are written beside the test.
#include <gtest/gtest.h>

#include "RecordedRunTest.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/DialogId.h"
#include "game/app/UserProfiles.h"
#include "game/screens/MainScreen.h"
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

}  // namespace
