// The play screen's level flow: from the screen's showing through the level name and the
// appearing tiles to play, the pause, the clock in both modes, the layout by game type, and
// levels that cannot be played.
#include "PlayScreenHarness.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "fx/Shadow.h"
#include "game/app/DialogId.h"
#include "game/app/Transition.h"
#include "game/main/ScreenTransitions.h"
#include "game/play/ButtonHint.h"
#include "game/play/PlayState.h"
#include "platform/KeyCodes.h"

namespace Lumo::Testing {
namespace {

using FlowTest = PlayScreenTest;

TEST_F(FlowTest, TheLevelNameComesAt150ItsCloseStartsTheTilesAndTheirArrivalStartsPlay) {
  StartGame(kAdventure, false);
  OpenPlayScreen();
  BoardWidjet_t& screen = Screen();
  ASSERT_EQ(screen.State(), PlayState::kIntro);
  // The display fades in from 1 over 200 updates, but for the level's name and game type.
  EXPECT_FLOAT_EQ(screen.TimeLabel()->fadeStep, 254.0f / 200.0f);
  EXPECT_FLOAT_EQ(screen.TimeLabel()->fadeTarget, 255.0f);
  EXPECT_FLOAT_EQ(screen.LevelNameLabel()->fadeTarget, 0.0f);
  int before = screen.Counter();
  while (screen.State() == PlayState::kIntro) {
    before = screen.Counter();
    Step();
  }
  EXPECT_EQ(before, 149);
  EXPECT_EQ(screen.Counter(), 150);
  EXPECT_EQ(screen.State(), PlayState::kLevelName);
  EXPECT_NE(app_->FindDialog(DialogId::kLevelName), nullptr);
  EXPECT_GT(PaintedPixels(), 0) << "the background";

  ASSERT_TRUE(StepUntil([&] { return screen.State() != PlayState::kLevelName; }, 3000));
  EXPECT_EQ(screen.State(), PlayState::kTilesAppear) << "answer 444";
  EXPECT_EQ(app_->FindDialog(DialogId::kLevelName), nullptr) << "closed after its answer";
  EXPECT_NE(screen.AppearEffect(), nullptr);
  EXPECT_FALSE(Progress().levelInProgress);
  PaintedPixels();

  ASSERT_TRUE(StepUntil([&] { return screen.State() != PlayState::kTilesAppear; }, 2000));
  EXPECT_EQ(screen.State(), PlayState::kPlaying);
  EXPECT_EQ(screen.AppearEffect(), nullptr);
  EXPECT_TRUE(Progress().levelInProgress && Progress().gameInProgress);
  EXPECT_GT(Board().TilesPresent(), 0);
  EXPECT_GT(PaintedPixels(), 0);
  for (HyperlinkWidget* label : {screen.LevelNameLabel(), screen.GameTypeLabel()}) {
    EXPECT_FLOAT_EQ(label->fadeTarget, 255.0f);
    EXPECT_FLOAT_EQ(label->fadeStep, 5.1f);
  }

  // The first level's help page opens once and holds the board until it is closed.
  ASSERT_NE(app_->FindDialog(DialogId::kHelp), nullptr);
  EXPECT_EQ(screen.PauseCount(), 1);
  EXPECT_TRUE(Progress().tipShown[BoardWidjet_t::kFirstHelpTip + screen.GameType()]);
  screen.OnDialogButtonClicked(DialogId::kHelp, 2);
  EXPECT_EQ(screen.PauseCount(), 0);
  EXPECT_EQ(app_->FindDialog(DialogId::kHelp), nullptr);
  screen.OnDialogButtonClicked(DialogId::kHelp, 2);
  EXPECT_EQ(screen.PauseCount(), 0) << "never below 0";
}

// While a reason holds the board, only the layout and the dimming layers step: not the
// state counter, the clock, the background or the hint's recharge.
TEST_F(FlowTest, WhilePausedOnlyTheLayoutSteps) {
  StartGame(kAdventure);
  OpenPlayScreen();
  PlayToBoard();
  BoardWidjet_t& screen = Screen();
  Step(10);
  ClickWidget(*screen.HintButton());
  ASSERT_TRUE(screen.HintButton()->disabled);
  screen.ShowHelpPage(0);
  ASSERT_EQ(screen.PauseCount(), 1);
  const int counter = screen.Counter();
  const int time = screen.Time();
  const int layoutTick = Board().Tick();
  const int countdown = screen.HintButton()->countdown;
  const float dayAlpha = screen.Fader().Day().alpha;
  for (int i = 0; i < 50; ++i) {
    screen.Tick();
    screen.HintButton()->Tick();
  }
  EXPECT_EQ(screen.Counter(), counter);
  EXPECT_EQ(screen.Time(), time);
  EXPECT_EQ(screen.HintButton()->countdown, countdown);
  EXPECT_EQ(screen.Fader().Day().alpha, dayAlpha);
  EXPECT_EQ(Board().Tick(), layoutTick + 50);
  screen.OnDialogButtonClicked(DialogId::kHelp, 2);
  screen.Tick();
  EXPECT_EQ(screen.Counter(), counter + 1);
  EXPECT_EQ(screen.Time(), time - 1);
}

// The night picture and the heroes show minutes into a level: their display copies are made
// with the level, not in the frame that first shows them.
TEST_F(FlowTest, TheBackdropsAreReadyForDrawingBeforeTheyFirstShow) {
  StartGame(kAdventure);
  OpenPlayScreen();
  const BackgroundFader& fader = Screen().Fader();
  for (const AlphaStaticImage* picture : {&fader.Day(), &fader.Night(), &fader.HeroDay(), &fader.HeroNight()}) {
    ASSERT_NE(picture->Image(), nullptr) << picture->Name();
    EXPECT_TRUE(picture->Image()->HasNativeCopy()) << picture->Name();
  }
  EXPECT_EQ(fader.Night().alpha, 0.0f) << "not shown yet";
}

// Space pauses a running board behind a veil and the pause dialog; the dialog's answer
// resumes it. A pause asked for while a help page holds the board does nothing.
TEST_F(FlowTest, SpacePausesTheBoardAndThePauseDialogsAnswerResumesIt) {
  StartGame(kAdventure);
  OpenPlayScreen();
  PlayToBoard();
  BoardWidjet_t& screen = Screen();
  screen.OnKeyReleased(Platform::kVkSpace);
  EXPECT_EQ(screen.PauseCount(), 1);
  EXPECT_TRUE(screen.TimerFrozen());
  ASSERT_NE(screen.CurrentShadow(), nullptr);
  EXPECT_EQ(screen.CurrentShadow()->maximum, 140.0f);
  ASSERT_NE(app_->FindDialog(DialogId::kPause), nullptr);
  Step(30);
  EXPECT_LT(Board().fadeAlpha, 255.0f) << "the tiles fade out";

  screen.OnDialogButtonClicked(DialogId::kPause, 1);
  EXPECT_EQ(screen.PauseCount(), 0);
  EXPECT_FALSE(screen.TimerFrozen());
  EXPECT_EQ(app_->FindDialog(DialogId::kPause), nullptr);
  const int time = screen.Time();
  Step(100);
  EXPECT_EQ(screen.CurrentShadow(), nullptr) << "the veil has faded away";
  EXPECT_LT(screen.Time(), time) << "the clock runs again";

  screen.ShowHelpPage(0);
  screen.SetPaused(true);
  EXPECT_EQ(screen.PauseCount(), 1);
  EXPECT_EQ(app_->FindDialog(DialogId::kPause), nullptr);
}

TEST_F(FlowTest, AThreeMinuteAdventureLevelShowsThreeMinutesFor51PlayingUpdates) {
  OverrideAdventureStage("[Level01]\nName=LevelMorningMist\nLayout=pagoda.lay\nType=0\nTime=3\n");
  StartGame(kAdventure);
  OpenPlayScreen();
  PlayToBoard();
  BoardWidjet_t& screen = Screen();
  EXPECT_EQ(screen.Time(), 18050);
  for (int update = 1; update <= 51; ++update) {
    Step();
    ASSERT_EQ(screen.TimeLabel()->label, L"3 : 00") << update;
  }
  Step();
  EXPECT_EQ(screen.TimeLabel()->label, L"2 : 59");
}

TEST_F(FlowTest, SimpleModeCountsUpAndNeverTurnsRed) {
  StartGame(kSimple);
  OpenPlayScreen();
  PlayToBoard();
  BoardWidjet_t& screen = Screen();
  EXPECT_EQ(screen.Time(), 1);
  EXPECT_EQ(screen.TimeStep(), 1);
  const RgbaColor normal = screen.TimeLabel()->colour;
  Step(150);
  EXPECT_EQ(screen.Time(), 151);
  EXPECT_EQ(screen.TimeLabel()->label, L"0 : 01");
  EXPECT_EQ(screen.TimeLabel()->colour, normal);
}

// Type 7, like any type outside the modes, plays the classic rules on the plain layout.
TEST_F(FlowTest, TypeSevenPlaysOnThePlainLayout) {
  OverrideAdventureStage("[Level01]\nName=LevelMorningMist\nLayout=pagoda.lay\nType=7\nTime=3\n");
  StartGame(kAdventure);
  OpenPlayScreen();
  PlayToBoard();
  EXPECT_EQ(Screen().GameType(), 7);
  EXPECT_EQ(&Board(), app_->LayoutForGameType(0));
  EXPECT_EQ(typeid(Board()), typeid(Layout_t));
  EXPECT_GT(Board().TilesPresent(), 0);
}

// The switch table's way out to the main menu and back: with the first screen parameter set
// the level goes on as it stands; the flag is taken once, and the next showing starts over.
TEST_F(FlowTest, TheKeepStateFlagGoesOnWithTheLevelOnce) {
  StartGame(kSimple);
  OpenPlayScreen();
  PlayToBoard();
  BoardWidjet_t& screen = Screen();
  const std::pair<int, int> pair = Board().AvailablePairs().at(0);
  ClickTile(pair.first);
  ClickTile(pair.second);
  const int tiles = Board().TilesPresent();
  const auto leaveAndComeBack = [&](int keepState) {
    app_->SwitchScreen(Transition::kPlayToMain);
    ASSERT_TRUE(StepUntil([&] { return !screen.visible && app_->Screen(kMainScreen)->visible; }, 400));
    screen.screenParameters[BoardWidjet_t::kKeepStateParameter] = keepState;
    OpenPlayScreen();
  };
  leaveAndComeBack(1);
  EXPECT_EQ(screen.State(), PlayState::kPlaying);
  EXPECT_EQ(Board().TilesPresent(), tiles);
  EXPECT_EQ(screen.screenParameters[BoardWidjet_t::kKeepStateParameter], 0);
  leaveAndComeBack(0);
  EXPECT_EQ(screen.State(), PlayState::kIntro);
  EXPECT_GT(Board().TilesPresent(), tiles) << "the level was dealt afresh";
}

}  // namespace
}  // namespace Lumo::Testing
