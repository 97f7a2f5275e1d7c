// The play session's score and aids: what each removal, the combo, a collection and an undo
// do to the level score with the default bonuses, and when shuffle, undo, the hint's
// recharge and the show-partners period are there.
#include "PlaySessionTables.h"

namespace Lumo::Testing {
namespace {

using PlayInput::CollectionRemoved;
using PlayInput::ComboBonus;
using PlayInput::PairRemoved;
using PlayInput::PauseAsked;
using PlayInput::PickupTaken;
using PlayInput::RazletScored;
using PlayInput::ToolCancelled;
using PlayInput::ToolSelected;
using PlayInput::Undone;

// The level score a row ends with.
std::function<void(const PlaySession&, const FakeProgress&)> LevelScoreIs(int score) {
  // The score is captured by value because the returned check runs later, from Run, when this
  // function's parameter is long gone. It reads the fake progress rather than the session, so a
  // row compares the sum that the AddLevelScore calls left behind.
  return [score](const PlaySession&, const FakeProgress& progress) { EXPECT_EQ(progress.levelScore, score); };
}

// The swap-collection mode's game type.
constexpr int kSwapCollection = 1;

// No row here names a start, so each begins in play, where the level score is still 0 and the
// events met on the way have been dropped. A simple pair gives 2 * 150 = 300, the combo lifts that
// to 400, and six collection tiles give 6 * 450 = 2700. Undo reports no event, so the undo rows
// list the removals' events alone. Taking 800 back from 300 would leave -500, which the fake stops
// at 0; three swap records take off 3 * 150 = 450 and leave 2250, four take off 4 * 300 = 1200 and
// leave 1500.
INSTANTIATE_TEST_SUITE_P(
    Score, SessionTableTest,
    ::testing::Values(
        Row{.name = "a simple pair scores 150 on each tile",
            .inputs = {PairRemoved{0}},
            .events = {"CuePlayed RemoveColl", "PairScored 150"},
            .check = LevelScoreIs(300)},
        Row{.name = "a flower pair scores 350 on each tile",
            .inputs = {PairRemoved{1}},
            .events = {"CuePlayed RemoveColl", "PairScored 350"},
            .check = LevelScoreIs(700)},
        Row{.name = "a season pair scores 400 on each tile",
            .inputs = {PairRemoved{2}},
            .events = {"CuePlayed RemoveColl", "PairScored 400"},
            .check = LevelScoreIs(800)},
        Row{.name = "group 3 and any other group score the gold bonus",
            .inputs = {PairRemoved{3}, PairRemoved{7}},
            .events = {"CuePlayed RemoveColl", "PairScored 500", "CuePlayed RemoveColl", "PairScored 500"},
            .check = LevelScoreIs(2000)},
        Row{.name = "the combo adds a flat 100",
            .inputs = {PairRemoved{0}, ComboBonus{}},
            .events = {"CuePlayed RemoveColl", "PairScored 150", "ComboScored"},
            .check = LevelScoreIs(400)},
        Row{.name = "a collection of six scores 2700 and 450 on each tile",
            .inputs = {CollectionRemoved{6}},
            .events = {"CuePlayed RemoveColl", "CollectionScored 450"},
            .check = LevelScoreIs(2700)},
        Row{.name = "undo of a season pair takes its 800 back",
            .inputs = {PairRemoved{0}, PairRemoved{2}, Undone{0, {2, 2}, 2}},
            .events = {"CuePlayed RemoveColl", "PairScored 150", "CuePlayed RemoveColl", "PairScored 400"},
            .check = LevelScoreIs(300)},
        Row{.name = "undo never takes the level score below 0",
            .inputs = {PairRemoved{0}, Undone{0, {2, 2}, 2}},
            .events = {"CuePlayed RemoveColl", "PairScored 150"},
            .check = LevelScoreIs(0)},
        Row{.name = "a swap collection undo of three records takes 150 each",
            .inputs = {CollectionRemoved{6}, Undone{kSwapCollection, {2, 2, 2}, 3}},
            .events = {"CuePlayed RemoveColl", "CollectionScored 450"},
            .check = LevelScoreIs(2700 - 3 * 150)},
        Row{.name = "a swap collection undo of four records takes 300 each",
            .inputs = {CollectionRemoved{6}, Undone{kSwapCollection, {0, 1, 2, 3}, 4}},
            .events = {"CuePlayed RemoveColl", "CollectionScored 450"},
            .check = LevelScoreIs(2700 - 4 * 300)},
        // The level's result: pickups available, found, pickup score, level score, time bonus.
        Row{.name = "a score pickup counts as found and adds its score",
            .inputs = {PickupTaken{true, 250}},
            .check =
                [](const PlaySession& s, const FakeProgress& p) {
                  EXPECT_EQ(p.levelScore, 250);
                  // Three pickups come from AdventureLevel, one is found, and its 250 fills the
                  // pickup score. The fourth number is still 0 although the progress already holds
                  // 250: taking a pickup does not copy the level score into the result.
                  EXPECT_EQ(s.LevelResult(), (std::array<int, 5>{3, 1, 250, 0, 0}));
                }},
        Row{.name = "a collectible counts as found and scores nothing",
            .inputs = {PickupTaken{false, 0}},
            .check =
                [](const PlaySession& s, const FakeProgress& p) {
                  EXPECT_EQ(p.levelScore, 0);
                  // The found count rises here too, so it does not hang on the pickup having a
                  // score.
                  EXPECT_EQ(s.LevelResult(), (std::array<int, 5>{3, 1, 0, 0, 0}));
                }},
        Row{.name = "a razlet scores its group's bonus once and the result takes the level score",
            .inputs = {PairRemoved{0}, RazletScored{2}},
            .events = {"CuePlayed RemoveColl", "PairScored 150"},
            .check =
                [](const PlaySession& s, const FakeProgress& p) {
                  // The pair leaves 2 * 150 = 300 and the razlet of group 2 adds 400 a single
                  // time, giving 700; counted on two tiles, as for a pair, it would be 1100.
                  EXPECT_EQ(p.levelScore, 700);
                  // The pair score now holds the razlet's group bonus in place of the 150 from the
                  // pair before it, although no second PairScored is reported.
                  EXPECT_EQ(s.PairScore(), 400);
                  // Index 3 is the level score's place in the result, which the pickup rows leave
                  // at 0; here it matches the progress, the razlet's own 400 included.
                  EXPECT_EQ(s.LevelResult()[3], 700);
                }}),
    RowName);

// Shuffle with the tool idle, no full re-deal running and tiles that are not goals left.
bool ShuffleThere(const PlaySession& session) { return session.ShuffleAvailable(true, false, 4); }

// Shared by the rows in which the session's state alone must refuse the aids. The arguments passed
// are the ones that allow shuffle and undo during play, so a false answer cannot come from them.
void NoAid(const PlaySession& session, const FakeProgress&) {
  EXPECT_FALSE(ShuffleThere(session));
  EXPECT_FALSE(session.UndoAvailable(true));
  EXPECT_FALSE(session.HintRecharging());
}

// Run compares the state too, so a row that starts outside play must name its state; the cleared
// row does not, because the session is still in kPlaying there. The show-partners rows pin both
// sides of the period's end: after tool 4 is selected, 2999 updates leave 1 and the 3000th brings
// 0. The time labels those updates may report are not recorded, which is why the event lists stay
// empty.
INSTANTIATE_TEST_SUITE_P(
    Aids, SessionTableTest,
    ::testing::Values(
        Row{.name = "no aid in the intro", .start = Start::kIntro, .state = PlayState::kIntro, .check = NoAid},
        Row{.name = "no aid while the tiles appear",
            .start = Start::kTilesAppearing,
            .state = PlayState::kTilesAppear,
            .check = NoAid},
        Row{.name = "every aid while playing",
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // This row is the baseline: the rows after it change one argument or one input
                  // at a time and expect a single aid or pair of aids to go.
                  EXPECT_TRUE(ShuffleThere(s));
                  EXPECT_TRUE(s.UndoAvailable(true));
                  EXPECT_TRUE(s.HintRecharging());
                }},
        Row{.name = "a tool in hand takes shuffle and undo away",
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // Only the first argument differs from ShuffleThere, so the refusal is down to
                  // the tool not being idle.
                  EXPECT_FALSE(s.ShuffleAvailable(false, false, 4));
                  EXPECT_FALSE(s.UndoAvailable(false));
                  // The recharge takes no tool argument and goes on with a tool in hand; the
                  // paused and cleared rows below show what does stop it.
                  EXPECT_TRUE(s.HintRecharging());
                }},
        Row{.name = "a full re deal running or only goal tiles left take shuffle away",
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // The re-deal flag is the only change from the allowed call, and the next line
                  // changes only the count of tiles that are not goals, so each condition is shown
                  // to refuse by itself.
                  EXPECT_FALSE(s.ShuffleAvailable(true, true, 4));
                  EXPECT_FALSE(s.ShuffleAvailable(true, false, 0));
                  // Undo is asked about the tool alone, so neither a re-deal nor a lack of
                  // ordinary tiles has a say in it.
                  EXPECT_TRUE(s.UndoAvailable(true));
                }},
        Row{.name = "paused the hint does not recharge",
            .inputs = {PauseAsked{true}},
            .events = {"BoardFaded out", "ShadowRaised 140", "PauseDialogOpened"},
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_FALSE(s.HintRecharging()); }},
        Row{.name = "cleared the hint does not recharge",
            .start = Start::kCleared,
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_FALSE(s.HintRecharging()); }},
        Row{.name = "no aid in the tally",
            .start = Start::kTally,
            .state = PlayState::kLevelCompleteTally,
            .check = NoAid},
        Row{.name = "the show partners tile marks partners for 3000 playing updates",
            .inputs = Then({ToolSelected{4}}, Updates(2999)),
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.ShowPartnersCountdown(), 1); }},
        Row{.name = "then no more",
            .inputs = Then({ToolSelected{4}}, Updates(3000)),
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.ShowPartnersCountdown(), 0); }},
        Row{.name = "undo bringing the show partners tile back ends the period",
            .inputs = {ToolSelected{4}, ToolCancelled{4}},
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.ShowPartnersCountdown(), 0); }},
        Row{.name = "the other tools start no period",
            .inputs = {ToolSelected{1}, ToolSelected{2}, ToolSelected{3}},
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.ShowPartnersCountdown(), 0); }}),
    RowName);

}  // namespace
}  // namespace Lumo::Testing
