// The mini-game states as the developer keys of the numeric pad reach them: the game has no
// mini-games, so each one ends as it starts, is marked done, and the level is announced,
// at once without the dimmed transition and through it with one.
#include "PlayScreenHarness.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/BackShadow.h"
#include "game/app/DialogId.h"
#include "game/play/ButtonHint.h"
#include "game/play/PlayState.h"
#include "platform/KeyCodes.h"

namespace Lumo::Testing {
namespace {

constexpr PlayState kDimmingForGame = PlayState::kDimmingForGame;
constexpr PlayState kDimmingAfterGame = PlayState::kDimmingAfterGame;
constexpr PlayState kBoardReturning = PlayState::kBoardReturning;
constexpr std::uint8_t kDone = 2;

class MiniGameStatesTest : public PlayScreenTest {
 protected:
  // An adventure level in play with the developer keys on.
  void Play() {
    Override("debug.txt", "");
    StartGame(kAdventure);
    OpenPlayScreen();
    PlayToBoard();
    Screen().OnKeyReleased(192);
    ASSERT_TRUE(Screen().DeveloperMode());
  }

  void PressNumpad(int digit, bool ctrl) {
    std::array<bool, WidgetManager::kKeyTableSize>& keys = app_->widgetManager->keyTable;
    keys[Platform::kVkControl] = ctrl;
    Screen().OnKeyReleased(Platform::kVkNumpad0 + digit);
    keys[Platform::kVkControl] = false;
  }

  // The level is announced: its name dialog is up and the display is coming back, the
  // level's name and game type excepted until the tiles are there.
  void ExpectLevelAnnounced() {
    BoardWidjet_t& screen = Screen();
    EXPECT_EQ(screen.State(), PlayState::kLevelName);
    EXPECT_NE(app_->FindDialog(DialogId::kLevelName), nullptr);
    EXPECT_FLOAT_EQ(screen.TimeLabel()->fadeTarget, 255.0f);
    EXPECT_FLOAT_EQ(screen.TimeLabel()->fadeStep, 254.0f / 200.0f);
    EXPECT_FALSE(screen.SkipGameButton()->visible);
    EXPECT_FALSE(screen.SkipDialogButton()->visible);
    EXPECT_EQ(screen.MiniGameShadow(), nullptr);
    EXPECT_EQ(screen.CurrentMiniGame(), nullptr);
  }
};

TEST_F(MiniGameStatesTest, ANumpadKeyWithoutTransitionMarksTheGameDoneAndAnnouncesTheLevelAtOnce) {
  Play();
  PressNumpad(1, false);
  EXPECT_EQ(Screen().MiniGameId(), 1);
  EXPECT_EQ(Progress().miniGameStates[1], kDone);
  ExpectLevelAnnounced();
  EXPECT_TRUE(Screen().ShuffleButton()->visible) << "the tools are back";
  // The level is played as usual.
  PlayToBoard();
  EXPECT_TRUE(Screen().HintButton()->visible);
}

TEST_F(MiniGameStatesTest, CtrlWithANumpadKeyDimsTheWindowEndsTheGameAndBringsTheBoardBack) {
  Play();
  BoardWidjet_t& screen = Screen();
  PressNumpad(0, true);
  EXPECT_EQ(screen.MiniGameId(), 10);
  EXPECT_EQ(screen.State(), kDimmingForGame);
  ASSERT_NE(screen.MiniGameShadow(), nullptr);
  EXPECT_FLOAT_EQ(screen.MiniGameShadow()->alpha, 0.0f);
  EXPECT_FLOAT_EQ(screen.TimeLabel()->fadeTarget, 1.0f) << "the display fades out";
  EXPECT_FLOAT_EQ(screen.TimeLabel()->fadeStep, -255.0f / 50.0f);
  EXPECT_EQ(Progress().miniGameStates[10], 0) << "not started before the window is dark";

  // Black after 128 updates of 2: the game starts, and, as there is none, ends at once.
  Step(127);
  EXPECT_EQ(screen.State(), kDimmingForGame);
  Step();
  EXPECT_EQ(screen.State(), kDimmingAfterGame);
  EXPECT_EQ(Progress().miniGameStates[10], kDone);
  EXPECT_FLOAT_EQ(screen.MiniGameShadow()->alpha, 255.0f) << "the window stays dark";
  EXPECT_TRUE(screen.SkipGameButton()->visible);

  Step();
  EXPECT_EQ(screen.State(), kBoardReturning);
  // The dark clears by 1 an update, once: the board is back after 255 updates.
  Step(254);
  EXPECT_EQ(screen.State(), kBoardReturning);
  EXPECT_FLOAT_EQ(screen.MiniGameShadow()->alpha, 1.0f);
  Step();
  ExpectLevelAnnounced();
  EXPECT_FALSE(screen.HintButton()->visible);
  EXPECT_FLOAT_EQ(screen.LevelNameLabel()->fadeTarget, 0.0f);
  EXPECT_FLOAT_EQ(screen.GameTypeLabel()->fadeTarget, 0.0f);
  PlayToBoard();
  EXPECT_TRUE(screen.HintButton()->visible);
}

TEST_F(MiniGameStatesTest, TheOtherCtrlIdsAndThePlainIdsPlayWithoutTransition) {
  Play();
  for (const auto& [digit, ctrl, id] : {std::tuple{9, false, 9}, {2, true, 12}, {1, true, 11}}) {
    PressNumpad(digit, ctrl);
    EXPECT_EQ(Screen().MiniGameId(), id);
    if (id == 11) {
      EXPECT_EQ(Screen().State(), kDimmingForGame) << id;
      continue;
    }
    EXPECT_EQ(Progress().miniGameStates[static_cast<std::size_t>(id)], kDone) << id;
    EXPECT_EQ(Screen().State(), PlayState::kLevelName) << id;
    app_->CloseDialog(DialogId::kLevelName);
  }
}

TEST_F(MiniGameStatesTest, WithoutAMiniGameTheSkipButtonsAndTheHintLeaveTheBoardAsItIs) {
  Play();
  BoardWidjet_t& screen = Screen();
  screen.OnButtonClicked(BoardWidjet_t::kSkipGameButtonId);
  screen.OnButtonClicked(BoardWidjet_t::kSkipDialogButtonId);
  EXPECT_EQ(screen.State(), PlayState::kPlaying);
  EXPECT_EQ(app_->FindDialog(DialogId::kLevelName), nullptr);
  // The hint still goes to the board after a mini-game has come and gone.
  PressNumpad(3, false);
  PlayToBoard();
  const std::size_t markers = screen.Effects().HintMarkers().Count();
  screen.OnButtonClicked(BoardWidjet_t::kHintButtonId);
  EXPECT_GT(screen.Effects().HintMarkers().Count(), markers);
}

// The first level of the stage names mini-game 3; its state in the progress block is set
// before the play screen is shown.
class StageMiniGameTest : public PlayScreenTest {
 protected:
  void OpenWithMiniGameState(std::uint8_t state) {
    Override("stages/stages.txt", "[Stages]\n01=stages/fixture.txt\n");
    Override("stages/fixture.txt",
             "[Level01]\nName=LevelMorningMist\nLayout=pagoda.lay\nType=0\nTime=3\n"
             "[Main]\nName=StageJadeValley\nGames=1,3\n"
             "Day=images/stages/jadevalley_day.jpg\nNight=images/stages/jadevalley_night.jpg\n");
    StartGame(kAdventure);
    Progress().miniGameStates[3] = state;
    OpenPlayScreen();
  }
};

TEST_F(StageMiniGameTest, ALevelWhoseMiniGameWasStartedTakesItUpAtOnceAndThenAnnouncesTheLevel) {
  OpenWithMiniGameState(1);
  EXPECT_EQ(Screen().MiniGameId(), 3);
  EXPECT_EQ(Progress().miniGameStates[3], kDone);
  EXPECT_EQ(Screen().State(), PlayState::kLevelName) << "no intro wait";
  EXPECT_NE(app_->FindDialog(DialogId::kLevelName), nullptr);
  PlayToBoard();
}

TEST_F(StageMiniGameTest, ALevelWhoseMiniGameWasNotStartedIsPlayedWithoutIt) {
  OpenWithMiniGameState(0);
  EXPECT_EQ(Screen().MiniGameId(), 3);
  EXPECT_EQ(Screen().State(), PlayState::kIntro);
  EXPECT_FLOAT_EQ(Screen().TimeLabel()->fadeTarget, 255.0f);
  PlayToBoard();
  EXPECT_EQ(Progress().miniGameStates[3], 0);
}

}  // namespace
}  // namespace Lumo::Testing
