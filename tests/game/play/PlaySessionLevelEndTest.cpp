// The play session's level ends: the cleared board, the tally with its time bonus and the
// single levels' records, the screen that follows by mode and advance result, the clock
// running out, the board without a pair, and the answers of the dialogs of a level's end:
// tables of (state, input) -> (state, what happened).
#include <algorithm>

#include "PlaySessionTables.h"
#include "game/app/DialogId.h"

namespace Lumo::Testing {
namespace {

using PlayInput::AddLayoutLanded;
using PlayInput::AddLayoutStarted;
using PlayInput::BoardChecked;
using PlayInput::BoardClearedByKey;
using PlayInput::DialogAnswered;
using PlayInput::LevelCleared;
using PlayInput::LoseWanted;
using PlayInput::MenuClosed;
using PlayInput::MenuOpened;
using PlayInput::NoMoreMoves;
using PlayInput::OnePairLeftClosed;
using PlayInput::OnePairLeftWanted;
using PlayInput::PairRemoved;
using PlayInput::PictureFinished;
using PlayInput::Update;

// The two flags say whether the board is empty and whether a pair is left. An empty board has no
// pair either, so the session must test the first flag before the second: {true, false} wins the
// level, while {false, false} plays the nomoremoves cue and may ask the last pair question.
const PlayInputVariant kCleared = BoardChecked{true, false};
// The end of this picture is what starts the tally, so in an input list it has to come after
// kCleared. The session gets the picture's end as an input of its own, and clearing the board
// alone does not lead to the tally.
const PlayInputVariant kCompletePictureGone = PictureFinished{BigPicture::kLevelComplete};

// Played for that many updates, then cleared, the picture gone and the tally counted at its
// 100th update.
std::vector<PlayInputVariant> ClearedAfter(int updates) {
  // The order matters: clearing stops the clock, the picture's end fixes the bonus, and only the
  // updates after that count towards the tally. So the argument alone sets the bonus: in adventure
  // mode ClearedAfter(3050) leaves 18050 - 3050 = 15000 and pays 2500, and ClearedAfter(0) leaves
  // 18050 and pays 3008. The tally is not done after these inputs if a bonus layout is still
  // dropping.
  return Then(Then(Updates(updates), {kCleared, kCompletePictureGone}), Updates(100));
}

// Tells whether the call was made at least once, compared as a whole string and wherever it stands
// in the list. Rows that care about order, or about nothing else having been called, compare the
// whole list instead.
bool Called(const FakeProgress& progress, const std::string& call) {
  return std::find(progress.calls.begin(), progress.calls.end(), call) != progress.calls.end();
}

// The board cleared, the level-complete picture and the tally.
INSTANTIATE_TEST_SUITE_P(
    Cleared, SessionTableTest,
    ::testing::Values(
        Row{.name = "the last pair cleared stops the clock and puts the level score into the game score",
            .inputs = Then({PairRemoved{0}, kCleared}, Updates(20)),
            .events = {"CuePlayed RemoveColl", "PairScored 150", "BoardCleared"},
            .check =
                [](const PlaySession& s, const FakeProgress& p) {
                  // The clear is settled at the board check itself. The picture's end is not among
                  // the inputs, so these values may not depend on the picture or the tally.
                  EXPECT_TRUE(s.LevelCleared());
                  EXPECT_TRUE(s.TimerFrozen());
                  // The 20 updates after the clear take nothing off: a running clock would stand
                  // at 18030. The time bonus is worked out later from this value, so it has to
                  // stay put while the picture plays.
                  EXPECT_EQ(s.Time(), 18050);
                  // The level score is twice the number in the PairScored event: 150 gives 300
                  // here, and 400 gives the 800 of the tally row below.
                  EXPECT_EQ(p.gameScore, 300);
                  // The level stops being in progress as soon as the board is cleared, not when
                  // the dialog is answered. Running out of time and running out of moves end it in
                  // the same way.
                  EXPECT_FALSE(p.levelInProgress);
                  // Progress advances at the clear and exactly once. Comparing the whole list also
                  // shows that no new level is started yet, which waits for the answer to the
                  // level-complete dialog.
                  EXPECT_EQ(p.calls, std::vector<std::string>{"advance"});
                  // The session keeps the answer of the advance, because the level-complete dialog
                  // picks the next screen by it much later: 1 goes on to the next level, 0 ends
                  // the stage and 2 ends the campaign.
                  EXPECT_EQ(s.AdvanceResult(), 1);
                }},
        Row{.name = "a level is cleared once",
            .inputs = {PairRemoved{0}, kCleared, kCleared, LevelCleared{}, BoardClearedByKey{}},
            .events = {"CuePlayed RemoveColl", "PairScored 150", "BoardCleared"},
            .check =
                [](const PlaySession&, const FakeProgress& p) {
                  // Three more ways of clearing follow the first one. Without the guard each could
                  // add the level score again, and the game score would pass 300.
                  EXPECT_EQ(p.gameScore, 300);
                  // A second advance would skip a level, so the repeated board check, the direct
                  // clear and the developer key must all find the level cleared already.
                  EXPECT_EQ(p.calls, std::vector<std::string>{"advance"});
                }},
        Row{.name = "a board with a pair left plays on", .inputs = {BoardChecked{false, true}}},
        Row{.name = "without a pair the cue plays and the last pair question is asked",
            .inputs = {BoardChecked{false, false}},
            .events = {"CuePlayed nomoremoves", "OnePairLeftAsked"}},
        Row{.name = "without a pair and the question turned off only the cue plays and shuffle stays",
            .prepare = [](SessionTable& table) { table.progress.onePairOff = true; },
            .inputs = {BoardChecked{false, false}},
            .events = {"CuePlayed nomoremoves"},
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // With no dialog opened there is no closing answer that could release a pause. A
                  // count left above 0 would hold the clock for good, as the open menu does with
                  // its count of 1.
                  EXPECT_EQ(s.PauseCount(), 0);
                  // The player still has to get out of a board without a pair, so shuffle must
                  // remain on offer when the question is turned off.
                  EXPECT_TRUE(s.ShuffleAvailable(true, false, 4));
                }},
        Row{.name = "the developer key clears the level as it stands with the clock stopped",
            .inputs = Then({BoardClearedByKey{}}, Updates(10)),
            .events = {"BoardCleared"},
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // The key takes the same path as a real clear but needs no pair removed before
                  // it, so BoardCleared comes without a PairScored event.
                  EXPECT_TRUE(s.LevelCleared());
                  // The 10 updates after the key must not count down, or the clock would read
                  // 18040.
                  EXPECT_EQ(s.Time(), 18050);
                }},
        // 15000 updates are 2 : 30: 2.5 times 1000.
        Row{.name = "cleared with two and a half minutes left the picture's end shows a bonus of 2500",
            .inputs = Then(Updates(3050), {kCleared, kCompletePictureGone}),
            .state = PlayState::kLevelCompleteTally,
            .events = {"BoardCleared", "ShadowFaded", "TallyStarted 2500"},
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // The label starts from the time left, 18050 - 3050 = 15000. No update has
                  // followed the picture's end, so nothing has been drained from it yet.
                  EXPECT_EQ(s.DisplayedTime(), 15000);
                  // The count starts from 0 at the picture's end, whatever was played before. If
                  // the 3050 updates of play were carried over, the wait of 100 updates would be
                  // over at once.
                  EXPECT_EQ(s.Counter(), 0);
                }},
        Row{.name = "the tally drains the time label by 1000 an update",
            .start = Start::kTally,
            .inputs = Updates(3),
            .state = PlayState::kLevelCompleteTally,
            .events = {"TimeShown 17050", "TimeShown 16050", "TimeShown 15050"},
            .recordTime = true},
        Row{.name = "drained the label never goes below 0",
            .start = Start::kTally,
            .inputs = Updates(19),
            .state = PlayState::kLevelCompleteTally,
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.DisplayedTime(), 0); }},
        Row{.name = "the tally waits for its 100th update",
            .start = Start::kTally,
            .inputs = Updates(99),
            .state = PlayState::kLevelCompleteTally,
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_FALSE(s.TallyDone()); }},
        // Pickups available, found, pickup score, level score, time bonus.
        Row{.name = "at its 100th update the tally counts and the level complete dialog opens over a veil",
            .inputs = Then({PairRemoved{2}}, ClearedAfter(3050)),
            .state = PlayState::kLevelCompleteTally,
            .events = {"CuePlayed RemoveColl", "PairScored 400", "BoardCleared", "ShadowFaded", "TallyStarted 2500",
                       "ShadowRaised 160", "TipClosed", "LevelCompleteDialogOpened 3 0 0 800 2500"},
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // This holds only because the last of the 100 updates is the one that counts the
                  // tally. With 99, as in the row above, the result is still open and no dialog
                  // has been opened.
                  EXPECT_TRUE(s.TallyDone());
                  // By now the 15000 left on the clock have been turned into the bonus. The bonus
                  // is therefore read from the result below and can't be worked out again from the
                  // clock.
                  EXPECT_EQ(s.Time(), 0);
                  // These are the same five numbers, in the same order, as in the dialog's event.
                  // One pair scored at 400 gives the level score of 800, and 15000 / 6000 * 1000
                  // gives the bonus of 2500. The outer parentheses keep the macro from splitting
                  // the braced list at its commas.
                  EXPECT_EQ(s.LevelResult(), (std::array<int, 5>{3, 0, 0, 800, 2500}));
                }},
        Row{.name = "the tally counts once",
            .start = Start::kTallyDone,
            .inputs = Updates(300),
            .state = PlayState::kLevelCompleteTally},
        Row{.name = "the last level's dialog tells that the campaign is complete",
            .prepare = [](SessionTable& table) { table.progress.advanceAnswer = 2; },
            .inputs = ClearedAfter(0),
            .state = PlayState::kLevelCompleteTally,
            .events = {"BoardCleared", "ShadowFaded", "TallyStarted 3008", "ShadowRaised 160", "TipClosed",
                       "LevelCompleteDialogOpened 3 0 0 0 3008 campaign"}},
        Row{.name = "the tally waits for a bonus layout still dropping onto the board",
            .inputs = Then({AddLayoutStarted{}}, ClearedAfter(0)),
            .state = PlayState::kLevelCompleteTally,
            .events = {"BoardCleared", "ShadowFaded", "TallyStarted 3008"},
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_FALSE(s.TallyDone()); }},
        Row{.name = "the bonus layout landed the tally counts",
            .inputs = Then(Then({AddLayoutStarted{}}, ClearedAfter(0)), {AddLayoutLanded{}, Update{}}),
            .state = PlayState::kLevelCompleteTally,
            .events = {"BoardCleared", "ShadowFaded", "TallyStarted 3008", "ShadowRaised 160", "TipClosed",
                       "LevelCompleteDialogOpened 3 0 0 0 3008"}}),
    RowName);

// A single level of five minutes and its record: one minute is under 0.66 of five.
INSTANTIATE_TEST_SUITE_P(
    SingleLevelRecords, SessionTableTest,
    ::testing::Values(
        Row{.name = "cleared after one minute it pays four minutes, records its best and unlocks two levels",
            .level = SingleLevel(),
            .prepare =
                [](SessionTable& table) {
                  // A record holds the level, its best time, its best score and the flag for a
                  // fast finish. The zeros mean that nothing has been recorded yet.
                  table.progress.records = {{0, 0, 0, false}};
                },
            .inputs = ClearedAfter(6000),
            .state = PlayState::kLevelCompleteTally,
            .events = {"BoardCleared", "ShadowFaded", "TallyStarted 4000", "ShadowRaised 160", "TipClosed",
                       "LevelCompleteDialogOpened 3 0 0 0 4000"},
            .check =
                [](const PlaySession&, const FakeProgress& p) {
                  // ASSERT leaves the lambda on failure, which EXPECT would not do. The lines
                  // below index up to records[2] and would read past the end of a shorter list.
                  ASSERT_EQ(p.records.size(), 3u);
                  // A single level's clock counts up from 1, so 6000 updates give 6001. A best
                  // time of 0 has to be taken as none yet: a plain comparison for the smaller time
                  // would keep the 0 forever.
                  EXPECT_EQ(p.records[0].bestTime, 6001);
                  // No pair was removed, so the level score is 0 and the whole best score is the
                  // time bonus: four minutes left of five, at 1000 a minute.
                  EXPECT_EQ(p.records[0].bestScore, 4000);
                  // The limit is 0.66 * 30000 = 19800, and 6001 is well under it.
                  EXPECT_TRUE(p.records[0].flag);
                  // The unlocked levels are appended as new records behind the one just played,
                  // and they are numbered on from it: level 0 unlocks 1 and then 2.
                  EXPECT_EQ(p.records[1].level, 1);
                  EXPECT_EQ(p.records[2].level, 2);
                }},
        Row{.name = "again slower it keeps its best and unlocks nothing more",
            .level = SingleLevel(),
            .prepare =
                [](SessionTable& table) {
                  // This is the list as the first clear leaves it, with levels 1 and 2 already
                  // unlocked. It tests a repeated clear without having to play the level twice.
                  table.progress.records = {{0, 6001, 4000, true}, {1, 0, 0, false}, {2, 0, 0, false}};
                },
            .inputs = ClearedAfter(9000),
            .state = PlayState::kLevelCompleteTally,
            .events = {"BoardCleared", "ShadowFaded", "TallyStarted 3500", "ShadowRaised 160", "TipClosed",
                       "LevelCompleteDialogOpened 3 0 0 0 3500"},
            .check =
                [](const PlaySession&, const FakeProgress& p) {
                  // Levels 1 and 2 have their records already. Appending them again would make
                  // five entries with two levels listed twice.
                  ASSERT_EQ(p.records.size(), 3u);
                  // This run takes 9001, and a lower time is better, so the old 6001 stays.
                  EXPECT_EQ(p.records[0].bestTime, 6001);
                  // For scores the higher one is better: this run's 3500 does not replace 4000.
                  // Time and score are two separate bests, each with its own direction of
                  // comparison.
                  EXPECT_EQ(p.records[0].bestScore, 4000);
                }},
        Row{.name = "finished over its time it gets no bonus and is not fast",
            .level = SingleLevel(),
            .prepare =
                [](SessionTable& table) {
                  // Only level 0 is there to begin with, so any unlocking would show as a longer
                  // list.
                  table.progress.records = {{0, 0, 0, false}};
                },
            .inputs = ClearedAfter(5 * 6000 + 1000),
            .state = PlayState::kLevelCompleteTally,
            .events = {"BoardCleared", "ShadowFaded", "TallyStarted 0", "ShadowRaised 160", "TipClosed",
                       "LevelCompleteDialogOpened 3 0 0 0 0"},
            .check =
                [](const PlaySession&, const FakeProgress& p) {
                  // Finishing over the time appends no records, unlike the one-minute clear that
                  // brings the list to three.
                  ASSERT_EQ(p.records.size(), 1u);
                  // The time is recorded even though it is over the limit: 5 * 6000 + 1000
                  // updates, counted from 1, give 31001. As the first finish it replaces the 0
                  // that means no time yet.
                  EXPECT_EQ(p.records[0].bestTime, 31001);
                  // 31001 is over the limit of 19800, so the flag stays off. The bonus stops at 0
                  // as well and does not go negative for the time that is over.
                  EXPECT_FALSE(p.records[0].flag);
                }},
        Row{.name = "its clock never runs out",
            .level = SingleLevel(),
            .inputs = Updates(40000),
            .check =
                [](const PlaySession& s, const FakeProgress& p) {
                  // The count goes on past the five minutes, which are 30000. In this mode the
                  // time is a measure for the bonus and the record, not a supply that is used up.
                  EXPECT_EQ(s.Time(), 40001);
                  // The adventure clock ends the level when it reaches 0. This one counts away
                  // from 0, so the level's time limit must not be treated as an end either.
                  EXPECT_FALSE(s.TimeUp());
                  EXPECT_TRUE(p.levelInProgress);
                }}),
    RowName);

// The level-complete dialog answered: by mode, and in adventure mode by the advance.
INSTANTIATE_TEST_SUITE_P(
    LevelCompleteAnswered, SessionTableTest,
    ::testing::Values(Row{.name = "the next level of the stage starts afresh and is announced",
                          .start = Start::kTallyDone,
                          .inputs = {DialogAnswered{DialogId::kLevelComplete, 1}},
                          .state = PlayState::kLevelName,
                          .events = {"EffectSoundsFaded", "ShadowFaded", "LevelStartAsked", "LevelAnnounced"},
                          .check =
                              [](const PlaySession& s, const FakeProgress& p) {
                                // The tally counts only once per level, so its mark has to be
                                // taken back here, or the next level would never open its dialog.
                                EXPECT_FALSE(s.TallyDone());
                                // This has to be reset too: a level already marked as cleared
                                // ignores every further clear. The next row depends on it when it
                                // clears the second board.
                                EXPECT_FALSE(s.LevelCleared());
                                // The tally had brought the clock down to 0, so a full clock shows
                                // that the start has set it again.
                                EXPECT_EQ(s.Time(), 18050);
                                // There is no advance in the list. It was done when the board was
                                // cleared, and answering the dialog must not move the progress on
                                // a second time.
                                EXPECT_EQ(p.calls, std::vector<std::string>{"start fresh"});
                              }},
                      Row{.name = "the next level plays and ends as the first",
                          .start = Start::kTallyDone,
                          .inputs = {DialogAnswered{DialogId::kLevelComplete, 1},
                                     DialogAnswered{DialogId::kLevelName, 1}, PlayInput::TilesAppeared{}, kCleared},
                          .events = {"EffectSoundsFaded", "ShadowFaded", "LevelStartAsked", "LevelAnnounced",
                                     "TilesAppearing", "BoardCleared"}},
                      Row{.name = "a finished stage leaves for the map after 100 updates",
                          .start = Start::kTallyDone,
                          .prepare = [](SessionTable& table) { table.progress.advanceAnswer = 0; },
                          .inputs = Then({DialogAnswered{DialogId::kLevelComplete, 1}}, Updates(99)),
                          .state = PlayState::kLeavingForMap,
                          .events = {"EffectSoundsFaded", "ShadowFaded", "CuePlayed StageComplete"}},
                      Row{.name = "at the 100th update it leaves",
                          .start = Start::kTallyDone,
                          .prepare = [](SessionTable& table) { table.progress.advanceAnswer = 0; },
                          .inputs = Then({DialogAnswered{DialogId::kLevelComplete, 1}}, Updates(100)),
                          .state = PlayState::kIdle,
                          .events = {"EffectSoundsFaded", "ShadowFaded", "CuePlayed StageComplete", "EffectSoundsFaded",
                                     "ScreenLeft 14"}},
                      Row{.name = "the campaign's end enters the high scores and leaves for the game over screen",
                          .start = Start::kTallyDone,
                          .prepare = [](SessionTable& table) { table.progress.advanceAnswer = 2; },
                          .inputs = {DialogAnswered{DialogId::kLevelComplete, 1}},
                          .state = PlayState::kCampaignOver,
                          .events = {"EffectSoundsFaded", "ShadowFaded", "HighScoreFlagSet not", "ScreenLeft 25"},
                          .check =
                              [](const PlaySession& s, const FakeProgress& p) {
                                // The whole game ends here, not just the level, so the flag of the
                                // game is checked and not levelInProgress.
                                EXPECT_FALSE(p.gameInProgress);
                                // Only the presence of this call matters here, so the rest of the
                                // list is left open.
                                EXPECT_TRUE(Called(p, "enter high scores"));
                                // The session keeps the level it has. No LevelStartAsked is among
                                // the events, as there is no level to follow.
                                EXPECT_EQ(s.Level().globalLevelIndex, 1);
                              }},
                      Row{.name = "a game score that enters the table sets the high score screen's flag",
                          .start = Start::kTallyDone,
                          .prepare =
                              [](SessionTable& table) {
                                // The answer 2 sends the dialog down the campaign's end, the only
                                // one of the three ways here that sets the high score flag.
                                table.progress.advanceAnswer = 2;
                                // Rank 0 is a real place in the table and counts as entered. A
                                // test that took 0 for no rank would report "not", as in the row
                                // above.
                                table.progress.highScoreRank = 0;
                              },
                          .inputs = {DialogAnswered{DialogId::kLevelComplete, 1}},
                          .state = PlayState::kCampaignOver,
                          .events = {"EffectSoundsFaded", "ShadowFaded", "HighScoreFlagSet entered", "ScreenLeft 25"}},
                      Row{.name = "a single level closes the dialog and leaves for the simple mode screen",
                          .start = Start::kTallyDone,
                          .level = SingleLevel(),
                          .inputs = {DialogAnswered{DialogId::kLevelComplete, 1}},
                          .state = PlayState::kIdle,
                          .events = {"EffectSoundsFaded", "DialogClosed 15", "ScreenLeft 21"}}),
    RowName);

// The clock running out, once, and the lose dialog after its picture.
INSTANTIATE_TEST_SUITE_P(
    TimeUp, SessionTableTest,
    ::testing::Values(Row{.name = "18049 updates leave one on the clock", .inputs = Updates(18049)},
                      Row{.name = "the 18050th update runs the clock out",
                          .inputs = Updates(18050),
                          .events = {"TimeRanOut"},
                          .check =
                              [](const PlaySession& s, const FakeProgress& p) {
                                // Each update takes one off, so 18049 updates leave 1 and the next
                                // one reaches 0. The clock runs out on that very update, not on
                                // the one after it.
                                EXPECT_TRUE(s.TimeUp());
                                EXPECT_EQ(s.Time(), 0);
                                // The level is over at once, while the lose dialog waits for the
                                // picture to finish.
                                EXPECT_FALSE(p.levelInProgress);
                              }},
                      Row{.name = "it runs out once", .inputs = Updates(18300), .events = {"TimeRanOut"}},
                      Row{.name = "a last pair cleared after it does not win",
                          .start = Start::kTimeUp,
                          .inputs = {kCleared, LevelCleared{}},
                          .check =
                              [](const PlaySession& s, const FakeProgress& p) {
                                // Whichever comes first decides the level. Both the board check
                                // and the direct clear arrive after the time is up, and neither
                                // may turn the loss into a win.
                                EXPECT_FALSE(s.LevelCleared());
                                // An advance here would move the player on from a level that was
                                // lost.
                                EXPECT_TRUE(p.calls.empty()) << "not advanced";
                                EXPECT_EQ(p.gameScore, 0);
                              }},
                      Row{.name = "the time is over picture gone the lose dialog opens",
                          .start = Start::kTimeUp,
                          .inputs = {PictureFinished{BigPicture::kTimeIsOver}},
                          .events = {"HelpPageClosed", "LoseDialogOpened new board"}}),
    RowName);

// The lose dialog: what it offers, and its answers.
INSTANTIATE_TEST_SUITE_P(
    Lose, SessionTableTest,
    ::testing::Values(Row{.name = "replay starts the level afresh and announces it",
                          .inputs = {LoseWanted{}, DialogAnswered{DialogId::kLose, 1}},
                          .state = PlayState::kLevelName,
                          .events = {"HelpPageClosed", "LoseDialogOpened new board", "LevelStartAsked",
                                     "LevelAnnounced", "ShadowFaded"},
                          .check =
                              [](const PlaySession& s, const FakeProgress& p) {
                                EXPECT_EQ(s.Time(), 18050);
                                // No "postpone" comes before the start, and that is the whole
                                // difference from the new board answer: the order of the levels
                                // stays as it is.
                                EXPECT_EQ(p.calls, std::vector<std::string>{"start fresh"});
                                // At least one save has to be made, but how many is left open, so
                                // the row does not break when the session saves more often.
                                EXPECT_GT(p.saves, 0);
                              }},
                      Row{.name = "new board puts the level at the end of the order first",
                          .inputs = {LoseWanted{}, DialogAnswered{DialogId::kLose, 2}},
                          .state = PlayState::kLevelName,
                          .events = {"HelpPageClosed", "LoseDialogOpened new board", "LevelStartAsked",
                                     "LevelAnnounced", "ShadowFaded"},
                          .check =
                              [](const PlaySession&, const FakeProgress& p) {
                                // The order counts: the level must be moved back before the start,
                                // or the start would take up the same level again. Comparing the
                                // whole list pins both the calls and their order.
                                EXPECT_EQ(p.calls, (std::vector<std::string>{"postpone", "start fresh"}));
                              }},
                      Row{.name = "menu leaves for the main menu",
                          .inputs = {LoseWanted{}, DialogAnswered{DialogId::kLose, 3}},
                          .state = PlayState::kIdle,
                          .events = {"HelpPageClosed", "LoseDialogOpened new board", "ScreenLeft 8", "ShadowFaded"},
                          .check = [](const PlaySession&, const FakeProgress& p) { EXPECT_GT(p.saves, 0); }},
                      Row{.name = "the last level of the stage offers no new board",
                          .prepare = [](SessionTable& table) { table.progress.lastLevelOfStage = true; },
                          .inputs = {LoseWanted{}},
                          .events = {"HelpPageClosed", "LoseDialogOpened"}},
                      Row{.name = "a single level offers no new board",
                          .level = SingleLevel(),
                          .inputs = {LoseWanted{}},
                          .events = {"HelpPageClosed", "LoseDialogOpened"}},
                      Row{.name = "a level that cannot be replayed leaves for the main menu",
                          .prepare = [](SessionTable& table) { table.screen.levelPlayable = false; },
                          .inputs = {LoseWanted{}, DialogAnswered{DialogId::kLose, 1}, Update{}},
                          .state = PlayState::kIdle,
                          .events = {"HelpPageClosed", "LoseDialogOpened new board", "LevelStartAsked", "ShadowFaded",
                                     "LeftAfterBadLevel"}}),
    RowName);

// The other answers: the passing messages, the last-pair question, the high scores, the
// in-game menu, and the ids the screen does not know.
INSTANTIATE_TEST_SUITE_P(
    Answers, SessionTableTest,
    ::testing::Values(Row{.name = "no more moves ends the level and passes its message",
                          .inputs = {NoMoreMoves{}},
                          .events = {"FlyMessageShown NoMoreMoves 10"},
                          .check = [](const PlaySession&, const FakeProgress& p) { EXPECT_FALSE(p.levelInProgress); }},
                      Row{.name = "its message gone the lose dialog opens",
                          .inputs = {NoMoreMoves{}, DialogAnswered{DialogId::kPlayFlyMessage, 1000}},
                          .events = {"FlyMessageShown NoMoreMoves 10", "HelpPageClosed", "LoseDialogOpened new board"}},
                      Row{.name = "answer 11 passes the try more message",
                          .inputs = {DialogAnswered{PlaySession::kTryMoreAnswerId, 1}},
                          .events = {"FlyMessageShown TryMore 16"}},
                      Row{.name = "the try more message gone leaves for the map after 100 updates",
                          .inputs = Then({DialogAnswered{DialogId::kPlayFlyMessageOther, 1000}}, Updates(99)),
                          .state = PlayState::kLeavingForMap,
                          .events = {"ShadowFaded"}},
                      Row{.name = "answer 14 changes nothing",
                          .inputs = Then({DialogAnswered{PlaySession::kQuietAnswerId, 1}}, Updates(5)),
                          .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.Time(), 18045); }},
                      Row{.name = "an answer of a dialog the screen does not know closes the tip",
                          .inputs = {DialogAnswered{DialogId::kTip, 1}},
                          .events = {"TipClosed"}},
                      Row{.name = "the last pair question with do not show again ticked",
                          .inputs = {OnePairLeftWanted{}, PlayInput::OnePairLeftOpened{}, OnePairLeftClosed{true},
                                     BoardChecked{false, false}},
                          .events = {"OnePairLeftAsked", "CuePlayed nomoremoves"},
                          .pauseCounts = {0, 1, 0, 0},
                          .check = [](const PlaySession&, const FakeProgress& p) { EXPECT_TRUE(p.onePairOff); }},
                      Row{.name = "the last pair question without its box keeps the choice",
                          .inputs = {OnePairLeftWanted{}, PlayInput::OnePairLeftOpened{}, OnePairLeftClosed{}},
                          .events = {"OnePairLeftAsked"},
                          .check = [](const PlaySession&, const FakeProgress& p) { EXPECT_FALSE(p.onePairOff); }},
                      Row{.name = "the high score entry opens the table where the score enters",
                          .prepare = [](SessionTable& table) { table.progress.highScoreRank = 3; },
                          .inputs = {DialogAnswered{DialogId::kGameOver, 1}},
                          .events = {"ShadowFaded", "HighScoresOpened 3"}},
                      Row{.name = "a score that does not enter leaves for the main menu",
                          .inputs = {DialogAnswered{DialogId::kGameOver, 1}},
                          .state = PlayState::kIdle,
                          .events = {"ShadowFaded", "ScreenLeft 8"}},
                      Row{.name = "the high scores closed leave for the main menu",
                          .inputs = {DialogAnswered{DialogId::kHighScores, 1}},
                          .state = PlayState::kIdle,
                          .events = {"ShadowFaded", "ScreenLeft 8"}},
                      Row{.name = "the menu holds the board and its clock",
                          .inputs = Then({MenuOpened{}}, Updates(20)),
                          .events = {"HelpPageClosed", "ShadowRaised 140", "BoardFaded out"},
                          .pauseCounts = {1},
                          .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.Time(), 18050); }},
                      Row{.name = "continue lets the board and its clock go",
                          .inputs = Then({MenuOpened{}, MenuClosed{4, MenuExit::kStay}}, Updates(20)),
                          .events = {"HelpPageClosed", "ShadowRaised 140", "BoardFaded out", "MenuLeft",
                                     "BoardFaded in", "ShadowFaded"},
                          .pauseCounts = {1, 0},
                          .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.Time(), 18030); }},
                      Row{.name = "replay in the menu starts the level afresh",
                          .inputs = {MenuOpened{}, MenuClosed{PlaySession::kMenuReplayButtonId, MenuExit::kStay}},
                          .state = PlayState::kLevelName,
                          .events = {"HelpPageClosed", "ShadowRaised 140", "BoardFaded out", "MenuLeft",
                                     "BoardFaded in", "ShadowFaded", "LevelStartAsked", "LevelAnnounced"},
                          .pauseCounts = {1, 0},
                          .check =
                              [](const PlaySession& s, const FakeProgress& p) {
                                // Replay and continue both close the menu with MenuExit::kStay, so
                                // only the button id tells them apart. The pause is released
                                // first, as the counts 1 and 0 show, so the new level does not
                                // begin with its clock held.
                                EXPECT_EQ(s.Time(), 18050);
                                // It is the same fresh start as the lose dialog's replay, again
                                // without a "postpone", so the level keeps its place.
                                EXPECT_EQ(p.calls, std::vector<std::string>{"start fresh"});
                              }},
                      Row{.name = "the menu's way to the main menu",
                          .inputs = {MenuOpened{}, MenuClosed{1, MenuExit::kMainMenu}},
                          .state = PlayState::kIdle,
                          .events = {"HelpPageClosed", "ShadowRaised 140", "BoardFaded out", "MenuLeft",
                                     "BoardFaded in", "ShadowFaded", "ScreenLeft 8"},
                          .pauseCounts = {1, 0}},
                      Row{.name = "the menu's way to the simple mode screen",
                          .level = SingleLevel(),
                          .inputs = {MenuOpened{}, MenuClosed{1, MenuExit::kSimpleScreen}},
                          .state = PlayState::kIdle,
                          .events = {"HelpPageClosed", "ShadowRaised 140", "BoardFaded out", "MenuLeft",
                                     "BoardFaded in", "ShadowFaded", "ScreenLeft 21"},
                          .pauseCounts = {1, 0}}),
    RowName);

}  // namespace
}  // namespace Lumo::Testing
