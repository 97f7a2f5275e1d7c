// The end of a level on the play screen: the cleared board and its tally with the time
// bonus and the records, the screen that follows by mode and advance result, the clock
// running out, the board without a pair and the passing messages.
#include "LevelEndFixture.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "fx/BonusText.h"
#include "fx/Shadow.h"
#include "game/app/DialogId.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"
#include "game/app/Transition.h"
#include "game/main/ScreenTransitions.h"
#include "game/screens/FlyMessage.h"
#include "game/screens/HighScoresDialog.h"

namespace Lumo::Testing {
namespace {

// Walks the list by index. The cast skips effects of other types, and the text must match in full,
// so "250" does not pass for "2500".
bool HasBonusText(ObjectsManager& list, const std::wstring& text) {
  for (std::size_t i = 0; i < list.Count(); ++i) {
    if (const auto* bonus = dynamic_cast<const BonusText*>(list.ObjectAt(i)); bonus && bonus->text == text) return true;
  }
  return false;
}

TEST_F(LevelEndTest, AnAdventureLevelClearedWithTwoAndAHalfMinutesLeftGetsTwoAndAHalfTimeBonuses) {
  // The arguments are the number of stages, the levels in each and the minutes per level. With two
  // levels in the stage, the clear below has a next level to advance to.
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  RunClockTo(15000);
  // RunClockTo leaves the clock standing, so the test sets it counting down again by one per
  // update. This lets the checks below tell a frozen clock from one that merely has no step.
  SetTimeStep(-1);
  // The pair is removed in this update: the clock goes on until the removal has been shown.
  ClearBoard();
  // Read after the clear, because the clock has kept running since 15000. Everything below is
  // measured from this value, not from 15000.
  const int stoppedAt = screen.Time();
  ASSERT_TRUE(screen.LevelCleared());
  EXPECT_TRUE(screen.TimerFrozen());
  const int levelScore = Progress().levelScore;
  EXPECT_GT(levelScore, 0);
  EXPECT_EQ(Progress().gameScore, levelScore);
  EXPECT_FALSE(Progress().levelInProgress);
  // The advance happens at the clear, long before the dialog is answered. 1 means another level of
  // the stage follows, 0 a finished stage and 2 the end of the campaign. The later tests rely on
  // the same three results.
  EXPECT_EQ(screen.AdvanceResult(), 1);
  EXPECT_EQ(Progress().levelPosition, 1);
  EXPECT_EQ(CueCount("LevelComplete"), 1);
  EXPECT_NE(BigPicture("IMAGE_LEVEL_COMPLETE"), nullptr);
  EXPECT_EQ(screen.State(), PlayState::kPlaying) << "until the picture has gone";

  // A pause meanwhile leaves the cleared level's clock stopped.
  PressKey(Platform::kVkSpace);
  ASSERT_EQ(screen.PauseCount(), 1);
  PressKey(Platform::kVkSpace);
  WaitClosed(DialogId::kPause);
  EXPECT_EQ(screen.PauseCount(), 0);
  EXPECT_TRUE(screen.TimerFrozen());
  // With a step of -1 a running clock would lose 20 here, so an unchanged time shows that ending
  // the pause did not thaw it.
  Step(20);
  EXPECT_EQ(screen.Time(), stoppedAt);

  ASSERT_TRUE(StepUntil([&] { return screen.State() == PlayState::kLevelCompleteTally; }, 400));
  EXPECT_EQ(BigPicture("IMAGE_LEVEL_COMPLETE"), nullptr);
  EXPECT_EQ(screen.DisplayedTime(), stoppedAt);
  EXPECT_EQ(screen.Counter(), 0);
  // 6000 updates make a minute and a minute pays 1000. The sum counts one update more than the
  // clock shows and drops the fraction: 14990 would give 14991 / 6000 * 1000 = 2498.5, hence 2498.
  const int expectedBonus = static_cast<int>(static_cast<float>(stoppedAt + 1) / 6000.0f * 1000.0f);
  EXPECT_TRUE(HasBonusText(screen.Effects().ScoreEffects(), std::to_wstring(expectedBonus)));
  // The time label drains by 1000 updates, ten seconds, per update.
  Step();
  EXPECT_EQ(screen.DisplayedTime(), stoppedAt - 1000);
  Step();
  EXPECT_EQ(screen.DisplayedTime(), stoppedAt - 2000);
  // From 15000 at most, steps of 1000 need no more than fifteen updates. The last step is usually
  // a partial one, and the label must stop at 0 instead of going below it.
  ASSERT_TRUE(StepUntil([&] { return screen.DisplayedTime() == 0; }, 20));
  EXPECT_EQ(screen.TimeLabel()->label, L"0 : 00");
  // An empty time label does not end the tally: its counter still has to reach 100, which is why a
  // second, longer wait follows.
  EXPECT_FALSE(screen.TallyDone());
  ASSERT_TRUE(StepUntil([&] { return screen.TallyDone(); }, 200));
  EXPECT_EQ(screen.Counter(), 100);
  // Slot 3 of the result holds the score made on the board and slot 4 the time bonus, kept apart
  // so that the dialog can be checked for each.
  EXPECT_EQ(screen.LevelResult()[3], levelScore);
  EXPECT_EQ(screen.LevelResult()[4], expectedBonus);
  EXPECT_EQ(screen.Time(), 0);
  ASSERT_NE(screen.CurrentShadow(), nullptr);
  // The level-complete dialog darkens the screen to 160, deeper than the 140 under a passing
  // message.
  EXPECT_EQ(screen.CurrentShadow()->maximum, 160.0f);
  EXPECT_NE(app_->FindDialog(DialogId::kLevelComplete), nullptr);
  // Updates go on behind the open dialog. If the tally ran again, now with the clock at 0, it
  // would overwrite the bonus.
  Step(300);
  EXPECT_EQ(screen.LevelResult()[4], expectedBonus) << "the tally runs once";
}

// The clock stopped exactly at 2 : 30 left: 15000 updates, 2.5 minutes of 1000.
TEST_F(LevelEndTest, TheTallyPaysTwoThousandFiveHundredForTwoAndAHalfMinutes) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  RunClockTo(15000);
  ClearBoard();
  // No time step is set in this test, so the clock must still stand at 15000. Otherwise the round
  // 2500 below would prove nothing about the rate.
  ASSERT_EQ(Screen().Time(), 15000);
  // The limit covers both the picture, for which the first test allows 400 updates, and the tally
  // after it.
  ASSERT_TRUE(StepUntil([&] { return Screen().TallyDone(); }, 800));
  EXPECT_EQ(Screen().LevelResult()[4], 2500);
}

TEST_F(LevelEndTest, TheTallyWaitsForABonusLayoutStillDroppingOntoTheBoard) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  // Called directly to put the screen in the middle of a drop, with no real layout falling. The
  // state lasts until the matching OnAddLayoutDone.
  Screen().OnAddLayoutStart();
  ClearBoard();
  ASSERT_TRUE(StepUntil([&] { return Screen().State() == PlayState::kLevelCompleteTally; }, 800));
  // More updates than the first test allows for the whole tally, so it is the unfinished drop that
  // holds it back and not a lack of time.
  Step(300);
  EXPECT_FALSE(Screen().TallyDone());
  EXPECT_EQ(Open(DialogId::kLevelComplete), nullptr);
  Screen().OnAddLayoutDone();
  // One update is enough, since the counting was over already and just the end of the drop was
  // missing.
  Step();
  EXPECT_TRUE(Screen().TallyDone());
}

// Updates enough for the curtain of a screen switch to close and open again.
constexpr int kSwitchLimit = 600;

TEST_F(LevelEndTest, ASimpleLevelOfFiveMinutesClearedAfterOneRecordsItsBestAndUnlocksTwoLevelsOnce) {
  UseTwoTileLevels(1, 3, 5);
  Play(kSimple);
  // One record with zero values: a single level is open and has no best yet. A best time of 0 has
  // to count as unset, or 6001 could never replace it as the lower time.
  Progress().levelRecords = {{0, 0, 0, false}};
  RunClockTo(6001);
  ClearBoard();
  const int levelScore = Progress().levelScore;
  ASSERT_TRUE(StepUntil([&] { return Screen().TallyDone(); }, 800));
  // Simple mode counts up, so the bonus is for what is left of the level's 30000 updates. 30000 -
  // 6001 = 23999, and with the one extra update of the adventure sum 24000 / 6000 * 1000 = 4000.
  EXPECT_EQ(Screen().LevelResult()[4], 4000);
  // An assertion, because the lines below index the second and third records and would read past
  // the end of a shorter list.
  ASSERT_EQ(Progress().levelRecords.size(), 3u) << "two levels unlocked";
  EXPECT_EQ(Progress().levelRecords[0].bestTime, 6001);
  EXPECT_EQ(Progress().levelRecords[0].bestScore, levelScore + 4000);
  EXPECT_TRUE(Progress().levelRecords[0].flag);
  EXPECT_EQ(Progress().levelRecords[1].level, 1);
  EXPECT_EQ(Progress().levelRecords[2].level, 2);

  // "Ok": the simple-mode screen follows.
  Screen().OnDialogButtonClicked(DialogId::kLevelComplete, 1);
  EXPECT_EQ(context_->transitions, std::vector<int>{Transition::kPlayToSimple});
  EXPECT_EQ(app_->FindDialog(DialogId::kLevelComplete), nullptr);
  EXPECT_EQ(Screen().State(), PlayState::kIdle);

  // The same level again from the simple-mode screen, slower: the best time stays, nothing
  // more is unlocked.
  ASSERT_TRUE(StepUntil([&] { return !Screen().visible; }, kSwitchLimit));
  Progress().levelPosition = 0;
  app_->SwitchScreen(Transition::kSimpleToPlay);
  ASSERT_TRUE(StepUntil([&] { return Screen().visible; }, kSwitchLimit));
  PlayToBoard();
  RunClockTo(9001);
  ClearBoard();
  ASSERT_TRUE(StepUntil([&] { return Screen().TallyDone(); }, 800));
  // 30000 - 9001 + 1 = 21000 updates are left, three and a half minutes at 1000 each.
  EXPECT_EQ(Screen().LevelResult()[4], 3500);
  // The second win is within the time as well, so a win that unlocked two levels every time would
  // give five records here.
  EXPECT_EQ(Progress().levelRecords.size(), 3u);
  EXPECT_EQ(Progress().levelRecords[0].bestTime, 6001);
}

TEST_F(LevelEndTest, ASimpleLevelFinishedOverTimeGetsNoBonusAndIsNotFast) {
  UseTwoTileLevels(1, 2, 5);
  Play(kSimple);
  Progress().levelRecords = {{0, 0, 0, false}};
  // 31001 updates, 1001 past the five minutes. The plain sum would give about -166, so the 0 below
  // also shows that lateness costs no points.
  RunClockTo(5 * 6000 + 1001);
  ClearBoard();
  ASSERT_TRUE(StepUntil([&] { return Screen().TallyDone(); }, 800));
  EXPECT_EQ(Screen().LevelResult()[4], 0);
  EXPECT_FALSE(Progress().levelRecords[0].flag);
  // The level is won all the same, but without the flag nothing is unlocked.
  EXPECT_EQ(Progress().levelRecords.size(), 1u);
}

// The level-complete dialog answered, in adventure mode, by what the advance answered.
TEST_F(LevelEndTest, TheNextLevelOfTheStageIsAnnounced) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  ClearBoard();
  ASSERT_TRUE(StepUntil([&] { return Screen().TallyDone(); }, 800));
  Screen().OnDialogButtonClicked(DialogId::kLevelComplete, 1);
  // A single answer carries the screen through the state in between, so no update is needed before
  // the name is announced.
  EXPECT_EQ(Screen().State(), PlayState::kLevelName) << "through state 9";
  EXPECT_NE(app_->FindDialog(DialogId::kLevelName), nullptr);
  EXPECT_EQ(app_->FindDialog(DialogId::kLevelComplete), nullptr);
  EXPECT_FALSE(Screen().TallyDone());
  EXPECT_EQ(Progress().levelPosition, 1);
  // A fresh clock holds the level's three minutes and 50 updates more: 18050.
  EXPECT_EQ(Screen().Time(), 3 * 6000 + 50);
  EXPECT_FALSE(Screen().LevelCleared());
  // Playing on checks that the flags of the first clear were reset. A leftover one would keep the
  // second level from ending.
  PlayToBoard();
  ClearBoard();
  EXPECT_TRUE(Screen().LevelCleared()) << "the next level plays and ends as the first";
}

TEST_F(LevelEndTest, AFinishedStageLeavesForTheMapAfterAHundredUpdates) {
  // Two stages of one level each: the first clear finishes a stage while the campaign still goes
  // on.
  UseTwoTileLevels(2, 1, 3);
  Play(kAdventure);
  ClearBoard();
  ASSERT_EQ(Screen().AdvanceResult(), 0);
  ASSERT_TRUE(StepUntil([&] { return Screen().TallyDone(); }, 800));
  Screen().OnDialogButtonClicked(DialogId::kLevelComplete, 1);
  EXPECT_EQ(Screen().State(), PlayState::kLeavingForMap);
  EXPECT_EQ(CueCount("StageComplete"), 1);
  // 99 updates and then one more pin the delay to exactly a hundred, which a single long wait
  // would not.
  Step(99);
  EXPECT_TRUE(context_->transitions.empty());
  Step();
  EXPECT_EQ(context_->transitions, std::vector<int>{Transition::kPlayToMap});
  EXPECT_EQ(Screen().State(), PlayState::kIdle);
}

TEST_F(LevelEndTest, TheCampaignsEndEntersTheHighScoresAndLeavesForTheGameOverScreen) {
  // One stage with one level, so its clear is the end of the campaign and the advance answers 2.
  UseTwoTileLevels(1, 1, 3);
  Play(kAdventure);
  ClearBoard();
  ASSERT_EQ(Screen().AdvanceResult(), 2);
  ASSERT_TRUE(StepUntil([&] { return Screen().TallyDone(); }, 800));
  const int gameScore = Progress().gameScore;
  Screen().OnDialogButtonClicked(DialogId::kLevelComplete, 1);
  EXPECT_FALSE(Progress().gameInProgress);
  EXPECT_EQ(context_->transitions, std::vector<int>{Transition::kPlayToGameOver});
  EXPECT_EQ(Screen().State(), PlayState::kCampaignOver);
  // The made-up table's scores run from 10000 down to 1000: a small score does not enter it.
  const HighScoreEntry* last = app_->HighScores().EntryAt(HighScoreTable::kEntryCount - 1);
  ASSERT_NE(last, nullptr);
  const bool entered = gameScore > last->score;
  // The first parameter of the high-score screen tells it whether the score has just entered the
  // table. It is set here although the game-over screen comes first.
  EXPECT_EQ(app_->Screen(kHighScoresScreen)->screenParameters[0], entered ? 1 : 0);
}

TEST_F(LevelEndTest, AGameScoreThatEntersTheTableSetsTheHighScoreScreensShowFlag) {
  UseTwoTileLevels(1, 1, 3);
  Play(kAdventure);
  ClearBoard();
  ASSERT_TRUE(StepUntil([&] { return Screen().TallyDone(); }, 800));
  // Set after the tally, when the bonus has already been counted, so that the table receives
  // exactly this number.
  Progress().gameScore = 999999;
  Screen().OnDialogButtonClicked(DialogId::kLevelComplete, 1);
  const HighScoreEntry* best = app_->HighScores().EntryAt(0);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->score, 999999);
  EXPECT_EQ(best->name, L"Tester");
  EXPECT_EQ(app_->Screen(kHighScoresScreen)->screenParameters[0], 1);
}

// The clock runs out once: the cue, the picture, then the lose dialog. The board still takes
// clicks meanwhile, but its last pair no longer wins the lost level.
TEST_F(LevelEndTest, TimeUpHappensOnceAndALastPairClearedAfterItDoesNotWin) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  RunClockTo(3);
  SetTimeStep(-1);
  // 3, 2, 1, 0: the third update is the one on which the time is up.
  Step(3);
  ASSERT_EQ(screen.Time(), 0);
  EXPECT_TRUE(screen.TimeUp());
  EXPECT_FALSE(Progress().levelInProgress);
  EXPECT_EQ(CueCount("timeup"), 1);
  EXPECT_NE(BigPicture("IMAGE_TIME_IS_OVER"), nullptr);
  EXPECT_EQ(screen.State(), PlayState::kPlaying);
  EXPECT_EQ(app_->FindDialog(DialogId::kLose), nullptr) << "after the picture";

  ClearBoard();
  EXPECT_EQ(Board().TilesPresent(), 0) << "the clicks reached the board";
  // TimeUp has already settled the level. Without that guard the empty board would advance the
  // campaign and play the winning cue over a lost game.
  EXPECT_FALSE(screen.LevelCleared());
  EXPECT_EQ(Progress().levelPosition, 0) << "not advanced";
  EXPECT_EQ(CueCount("LevelComplete"), 0);

  ASSERT_TRUE(StepUntil([&] { return Open(DialogId::kLose) != nullptr; }, 400));
  EXPECT_EQ(BigPicture("IMAGE_TIME_IS_OVER"), nullptr);
  // The clock stays at 0 all this while, so a check of the time alone would fire the cue again on
  // each update.
  Step(200);
  EXPECT_EQ(CueCount("timeup"), 1) << "once";
  EXPECT_EQ(CueCount("LevelComplete"), 0);
}

// The lose dialog's answers, through its buttons.
struct LoseAnswer {
  const char* button;
  PlayState expectedState;
  std::vector<int> transitions;
  std::vector<int> levelOrder;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the type's namespace.
// Without it a failure would show the row as raw bytes.
void PrintTo(const LoseAnswer& answer, std::ostream* out) { *out << answer.button; }

class LoseAnswerTest : public LevelEndTest, public ::testing::WithParamInterface<LoseAnswer> {};

TEST_P(LoseAnswerTest, TheLoseDialogReplaysPostponesOrLeavesForTheMainMenu) {
  const LoseAnswer& answer = GetParam();
  UseTwoTileLevels(1, 3, 3);
  Play(kAdventure);
  // The End key brings up the lose dialog at once, without running the clock out.
  Screen().OnKeyReleased(Platform::kVkEnd);
  FlyWidget_t* lose = Open(DialogId::kLose);
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(lose->modal);
  EXPECT_EQ(app_->widgetManager->FocusWidget(), lose);
  // The click goes to the real button, so the dialog has to be fully shown first.
  WaitShown(DialogId::kLose);
  ClickControl(*lose, answer.button);
  WaitClosed(DialogId::kLose);
  EXPECT_EQ(Screen().State(), answer.expectedState);
  EXPECT_EQ(context_->transitions, answer.transitions);
  EXPECT_EQ(Progress().levelOrder, answer.levelOrder);
  if (answer.expectedState == PlayState::kLevelName) {
    EXPECT_EQ(Screen().Time(), 3 * 6000 + 50) << "started afresh";
  }
}

// "Replay" keeps the order. "ReplayNewBoard" moves the lost level behind the others, {0, 1, 2}
// becoming {1, 2, 0}, so that another board comes next. "Menu" leaves the order as it is.
INSTANTIATE_TEST_SUITE_P(Buttons, LoseAnswerTest,
                         ::testing::Values(LoseAnswer{"Replay", PlayState::kLevelName, {}, {0, 1, 2}},
                                           LoseAnswer{"ReplayNewBoard", PlayState::kLevelName, {}, {1, 2, 0}},
                                           LoseAnswer{"Menu", PlayState::kIdle, {Transition::kPlayToMain}, {0, 1, 2}}),
                         [](const ::testing::TestParamInfo<LoseAnswer>& answer) {
                           // GoogleTest takes letters, digits and underscores in such a name, and
                           // each must be unique, so a new row needs a button name that fits.
                           return std::string(answer.param.button);
                         });

// A level starts with the counters' captions alone. The replayed level has the lost one's
// counts, yet its counters read them again once it is played.
TEST_F(LevelEndTest, AReplayedLevelsCountersReadTheirCountsAgainAfterTheCaptionsAlone) {
  UseTwoTileLevels(1, 3, 3);
  Play(kAdventure);
  const std::wstring pairsCaption = app_->Strings().Lookup("Matches");
  const std::wstring tilesCaption = app_->Strings().Lookup("TilesRemaining");
  // The layout is one pair side by side: both tiles free, the one pair on offer.
  const auto expectCounters = [&](const std::wstring& pairs, const std::wstring& tiles, const char* when) {
    EXPECT_EQ(Screen().MatchesLabel()->label, pairs) << when;
    EXPECT_EQ(Screen().TilesRemainingLabel()->label, tiles) << when;
  };
  // The labels are written during an update, so one has to pass before they can be read.
  Step();
  expectCounters(pairsCaption + L" 1", tilesCaption + L" 2", "the first try");
  Screen().OnKeyReleased(Platform::kVkEnd);
  FlyWidget_t* lose = Open(DialogId::kLose);
  ASSERT_NE(lose, nullptr);
  WaitShown(DialogId::kLose);
  ClickControl(*lose, "Replay");
  WaitClosed(DialogId::kLose);
  ASSERT_EQ(Screen().State(), PlayState::kLevelName);
  expectCounters(pairsCaption, tilesCaption, "the replay announced");
  PlayToBoard();
  Step();
  // The counts are the same 1 and 2 as before the loss. A counter that rewrites its label just
  // when the number changes would still show the bare caption here.
  expectCounters(pairsCaption + L" 1", tilesCaption + L" 2", "the replay played");
}

// The first level of a stage is lost in each row; the mode and the number of levels decide whether
// the second replay button shows.
struct NewBoardCase {
  const char* name;
  int mode;
  int levels;
  bool offered;
};

void PrintTo(const NewBoardCase& c, std::ostream* out) { *out << c.name; }

class NewBoardTest : public LevelEndTest, public ::testing::WithParamInterface<NewBoardCase> {};

TEST_P(NewBoardTest, TheNewBoardIsOfferedOnlyWhereAnotherLevelIsLeft) {
  const NewBoardCase& c = GetParam();
  UseTwoTileLevels(1, c.levels, 3);
  Play(c.mode);
  Screen().ShowLoseDialog();
  FlyWidget_t* lose = Open(DialogId::kLose);
  ASSERT_NE(lose, nullptr);
  // The button stays in the dialog and is hidden, so it can be looked up in every row.
  EXPECT_EQ(Control(*lose, "ReplayNewBoard")->visible, c.offered);
  EXPECT_TRUE(Control(*lose, "Replay")->visible);
}

// A lone level has no other to change places with. Simple mode does not offer the button even with
// three levels.
INSTANTIATE_TEST_SUITE_P(
    Levels, NewBoardTest,
    ::testing::Values(NewBoardCase{"AdventureThreeLevelsLeft", UserProfile::kAdventureMode, 3, true},
                      NewBoardCase{"AdventureLastLevel", UserProfile::kAdventureMode, 1, false},
                      NewBoardCase{"SimpleMode", UserProfile::kSimpleMode, 3, false}),
    [](const ::testing::TestParamInfo<NewBoardCase>& levels) { return std::string(levels.param.name); });

TEST_F(LevelEndTest, WithoutAPairTheOnePairLeftDialogOpensUnlessThePlayerTurnedItOff) {
  OverrideAdventureStage("[Level01]\nName=LevelMorningMist\nLayout=row.lay\nType=0\nTime=3\n");
  OverrideLayout("row.lay", {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}});
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  // Four different kinds on four tiles, so no two of them match.
  for (int item = 0; item < 4; ++item) Board().SetTileKind(item, item + 1);
  // The list of pairs is built again for the new kinds before the check reads it.
  Board().FindFreePairs();
  screen.CheckAfterMove();
  EXPECT_EQ(CueCount("nomoremoves"), 1);
  FlyWidget_t* dialog = Open(DialogId::kOnePairLeft);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->modal);
  EXPECT_EQ(screen.PauseCount(), 1);
  EXPECT_EQ(dynamic_cast<HyperlinkWidget*>(Control(*dialog, "Message1"))->label,
            app_->Strings().Lookup("OneParaLeftShuffle"));
  screen.CheckAfterMove();
  // A second pause would need a second answer to lift it, and the game would stay paused after
  // "Ok".
  EXPECT_EQ(screen.PauseCount(), 1) << "one such dialog at a time";

  // "Don't show again" ticked, then "Ok".
  WaitShown(DialogId::kOnePairLeft);
  ClickControl(*dialog, "DontShow");
  ClickControl(*dialog, "Ok");
  WaitClosed(DialogId::kOnePairLeft);
  EXPECT_TRUE(Progress().onePairDontShow);
  EXPECT_EQ(screen.PauseCount(), 0);

  screen.CheckAfterMove();
  // One cue for each of the three checks: the dialog's own guard and the player's choice silence
  // the dialog, not the sound.
  EXPECT_EQ(CueCount("nomoremoves"), 3);
  EXPECT_EQ(app_->FindDialog(DialogId::kOnePairLeft), nullptr);
  EXPECT_EQ(screen.PauseCount(), 0);
  EXPECT_FALSE(screen.ShuffleButton()->disabled) << "the player may still shuffle";
}

// "NoMoreMoves" (10) leads to the lose dialog; 11 asks for "TryMore" (16), which leads to
// the map.
TEST_F(LevelEndTest, ThePassingMessagesAndWhatFollowsThem) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  screen.OnNoMoreMoves();
  EXPECT_FALSE(Progress().levelInProgress);
  auto* message = Open<FlyMessage>(DialogId::kPlayFlyMessage);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(dynamic_cast<HyperlinkWidget*>(Control(*message, "Label"))->label, app_->Strings().Lookup("NoMoreMoves"));
  ASSERT_NE(screen.CurrentShadow(), nullptr);
  EXPECT_EQ(screen.CurrentShadow()->maximum, 140.0f);
  // Unlike the lose dialog, which takes the focus, this message passes by itself and needs no
  // answer.
  EXPECT_NE(app_->widgetManager->FocusWidget(), message) << "not focused";
  WaitClosed(DialogId::kPlayFlyMessage);
  EXPECT_NE(app_->FindDialog(DialogId::kLose), nullptr);

  // The answer is handed straight to the handler; no dialog with this id has to be open for it.
  screen.OnDialogButtonClicked(BoardWidjet_t::kTryMoreAnswerId, 1);
  auto* tryMore = Open<FlyMessage>(DialogId::kPlayFlyMessageOther);
  ASSERT_NE(tryMore, nullptr);
  EXPECT_EQ(dynamic_cast<HyperlinkWidget*>(Control(*tryMore, "Label"))->label, app_->Strings().Lookup("TryMore"));
  screen.OnDialogButtonClicked(DialogId::kPlayFlyMessageOther, 1000);
  EXPECT_EQ(screen.State(), PlayState::kLeavingForMap);
  EXPECT_EQ(app_->FindDialog(DialogId::kPlayFlyMessageOther), nullptr);
}

// The developer keys of the level's end: F6 asks about the last pair, Delete clears the
// level as it stands, and its tiles fade away when the picture has gone.
TEST_F(LevelEndTest, TheDeveloperKeysOpenTheOnePairLeftDialogAndClearTheLevel) {
  // The game's own first level and not a two-tile one, so that many tiles are left for Delete to
  // clear.
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  // The function keys have consecutive codes, so F1 + 5 is F6.
  screen.OnKeyReleased(Platform::kVkF1 + 5);
  ASSERT_NE(app_->FindDialog(DialogId::kOnePairLeft), nullptr);
  screen.OnDialogButtonClicked(DialogId::kOnePairLeft, 1);
  EXPECT_EQ(screen.PauseCount(), 0);

  // Counted before Delete, as the tiles are gone from the board by the time their fading copies
  // are compared with this number.
  const int tiles = Board().TilesPresent();
  ASSERT_GT(tiles, 0);
  screen.OnKeyReleased(Platform::kVkDelete);
  EXPECT_TRUE(screen.LevelCleared());
  EXPECT_TRUE(screen.TimerFrozen());
  EXPECT_NE(BigPicture("IMAGE_LEVEL_COMPLETE"), nullptr);
  ASSERT_TRUE(StepUntil([&] { return screen.State() == PlayState::kLevelCompleteTally; }, 400));
  EXPECT_EQ(screen.Effects().RemovalEffects().Count(), static_cast<std::size_t>(tiles)) << "a fading copy each";
}

// The high-score answers: 999 enters the current player, 111 leaves for the main menu, 14
// changes nothing.
TEST_F(LevelEndTest, TheHighScoreEntryOpensTheTableOnlyForAScoreThatEntersIt) {
  UseTwoTileLevels(1, 2, 3);
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  screen.OnDialogButtonClicked(BoardWidjet_t::kQuietAnswerId, 1);
  EXPECT_EQ(screen.State(), PlayState::kPlaying);
  EXPECT_TRUE(context_->transitions.empty());

  Progress().gameScore = 7500;
  screen.OnDialogButtonClicked(DialogId::kGameOver, 1);
  auto* table = Open<HighScoresDialog>(DialogId::kHighScores);
  ASSERT_NE(table, nullptr);
  // Ranks start at 0. Three scores, 10000, 9000 and 8000, are above 7500, so it takes rank 3 and
  // pushes 7000 down.
  EXPECT_EQ(table->HighlightedRank(), 3) << "below 10000, 9000, 8000 and 7000 of the made-up table";
  EXPECT_EQ(table->screenParameters[0], 1);
  EXPECT_EQ(table->width, 1024);
  EXPECT_EQ(table->height, 768);
  // The screen waits while the table is open; closing it is what asks for the main menu.
  EXPECT_TRUE(context_->transitions.empty());
  screen.OnDialogButtonClicked(DialogId::kHighScores, 1);
  EXPECT_EQ(app_->FindDialog(DialogId::kHighScores), nullptr);
  EXPECT_EQ(context_->transitions, std::vector<int>{Transition::kPlayToMain});
  EXPECT_EQ(screen.State(), PlayState::kIdle);

  // 10 is below the lowest score of 1000, so no table opens and the main menu is asked for in the
  // same call.
  Progress().gameScore = 10;
  screen.OnDialogButtonClicked(DialogId::kGameOver, 1);
  EXPECT_EQ(app_->FindDialog(DialogId::kHighScores), nullptr);
  // The list of transitions is never emptied in this test, so the second request stands after the
  // first.
  EXPECT_EQ(context_->transitions, (std::vector<int>{Transition::kPlayToMain, Transition::kPlayToMain}));
}

}  // namespace
}  // namespace Lumo::Testing
