// The play session's way from the screen's showing through the level name and the appearing
// tiles to play, the clock in both modes, what holds the board paused, and the mini-game
// states: tables of (state, input) -> (state, what happened).
#include "PlaySessionTables.h"
#include "game/app/DialogId.h"

namespace Lumo::Testing {
namespace {

using PlayInput::DialogAnswered;
using PlayInput::DimmingFinished;
using PlayInput::HelpPageOpened;
using PlayInput::LevelStarted;
using PlayInput::LevelUnplayable;
using PlayInput::LoseWanted;
using PlayInput::MenuOpened;
using PlayInput::MiniGameEnded;
using PlayInput::NoticeAnswered;
using PlayInput::NoticeShown;
using PlayInput::OnePairLeftOpened;
using PlayInput::OnePairLeftWanted;
using PlayInput::PagesFinished;
using PlayInput::PauseAsked;
using PlayInput::ScreenShown;
using PlayInput::StageSkipped;
using PlayInput::TilesAppeared;
using PlayInput::TimeStepChanged;
using PlayInput::Update;

// The time label's numbers over consecutive updates, from first down to last.
std::vector<std::string> TimesShown(int first, int last) {
  // An update writes the time before it ticks, so the list begins with the value the clock holds
  // at the start of the run and ends one step above where the clock then stands. Two updates from
  // 18050 write 18050 and 18049 and leave the clock at 18048.
  std::vector<std::string> shown;
  // Both ends are included: TimesShown(18050, 17999) gives 18050 - 17999 + 1 = 52 strings, one for
  // each of that row's 52 updates. A first below last gives an empty list. The text has to match
  // the recorded event letter for letter, and a row needs recordTime set for such events to be
  // among those it compares.
  for (int time = first; time >= last; --time) shown.push_back("TimeShown " + std::to_string(time));
  return shown;
}

// From the screen's showing to play.
INSTANTIATE_TEST_SUITE_P(
    LevelStart, SessionTableTest,
    ::testing::Values(
        Row{.name = "the screen shown starts the intro with the clock at 0",
            .start = Start::kFresh,
            .inputs = {ScreenShown{}},
            .state = PlayState::kIntro,
            .events = {"TimeShown 0"},
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.Time(), 0); },
            .recordTime = true},
        Row{.name = "an adventure level of three minutes starts with 18050 updates counting down",
            .start = Start::kIntro,
            .state = PlayState::kIntro,
            .check =
                [](const PlaySession& s, const FakeProgress& p) {
                  // Three minutes at 6000 updates each make 18000, and 50 more come on top, so the
                  // label can stand at 3 : 00 for 51 updates before it turns to 2 : 59. The row
                  // gives no inputs, so this is the clock as the level's start leaves it, before
                  // an update has run.
                  EXPECT_EQ(s.Time(), 18050);
                  // The step is what an update of play adds to the clock, so its sign sets the
                  // direction: -1 counts an adventure level down, and a single level has 1.
                  EXPECT_EQ(s.TimeStep(), -1);
                  // The progress holds the full time from the level's start on. Without that it
                  // would have no time for this level until the 100th update of play, the first at
                  // which the clock is kept again.
                  EXPECT_EQ(p.savedTime, 18050);
                  // The whole array is compared, so the four other results must start at 0 as
                  // well. The parentheses around the array are needed: the preprocessor splits
                  // macro arguments at commas inside braces and angle brackets, and EXPECT_EQ
                  // takes exactly two.
                  EXPECT_EQ(s.LevelResult(), (std::array<int, 5>{3, 0, 0, 0, 0})) << "the pickups available";
                }},
        Row{.name = "a single level starts at 1 and counts up",
            .start = Start::kIntro,
            .level = SingleLevel(),
            .state = PlayState::kIntro,
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // The screen's showing leaves the clock at 0, so a 1 here can only come from the
                  // level's start. It is also the base of the later count: 1 and 150 updates of
                  // play make 151.
                  EXPECT_EQ(s.Time(), 1);
                  // The opposite sign to an adventure level's step. The same addition at each
                  // update serves both modes, so a wrong sign here would run a single level's
                  // clock down through 0.
                  EXPECT_EQ(s.TimeStep(), 1);
                }},
        Row{.name = "every level start sets the level score to 0 and a fresh one clears the counters",
            .start = Start::kFresh,
            .prepare = [](SessionTable& table) { table.progress.levelScore = 500; },
            .inputs = {ScreenShown{}, LevelStarted{AdventureLevel(), true}},
            .state = PlayState::kIntro,
            .check =
                [](const PlaySession&, const FakeProgress& p) {
                  // The row puts 500 into the progress before the first input, so the 0 shows that
                  // the level's start wrote the score and not merely that nothing had touched it.
                  EXPECT_EQ(p.levelScore, 0);
                  // The true in LevelStarted asks for the fresh start. Comparing the full list
                  // also fails the row if the progress is told of the start twice, or if a second
                  // call that keeps the counters follows.
                  EXPECT_EQ(p.calls, std::vector<std::string>{"start fresh"});
                }},
        Row{.name = "a level taken up again keeps its counters",
            .start = Start::kFresh,
            .inputs = {ScreenShown{}, LevelStarted{AdventureLevel(), false}},
            .state = PlayState::kIntro,
            .check =
                [](const PlaySession&, const FakeProgress& p) {
                  // The same inputs as in the row before but for the false in LevelStarted, which
                  // alone decides between the two calls. A start that cleared the counters here
                  // would lose what the player had gathered in the level before leaving it.
                  EXPECT_EQ(p.calls, std::vector<std::string>{"start keeping counters"});
                }},
        Row{.name = "the intro waits 149 updates",
            .start = Start::kIntro,
            .inputs = Updates(149),
            .state = PlayState::kIntro},
        Row{.name = "the level name comes at the 150th update and the veil fades",
            .start = Start::kIntro,
            .inputs = Updates(150),
            .state = PlayState::kLevelName,
            .events = {"LevelAnnounced", "ShadowFaded"},
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.Counter(), 150); }},
        Row{.name = "the level name closed the tiles appear",
            .start = Start::kLevelName,
            .inputs = {DialogAnswered{DialogId::kLevelName, 1}},
            .state = PlayState::kTilesAppear,
            .events = {"TilesAppearing"},
            .check =
                [](const PlaySession& s, const FakeProgress& p) {
                  // The intro's count stood at 150 when the level name came. Closing the name
                  // starts the count anew, so the appearing of the tiles does not inherit the
                  // intro's updates.
                  EXPECT_EQ(s.Counter(), 0);
                  // Closing the name only sets the tiles moving. The progress calls the level
                  // under way at TilesAppeared, which this row does not send; the row for that
                  // input expects the flag to be true.
                  EXPECT_FALSE(p.levelInProgress) << "not before the tiles are there";
                }},
        Row{.name = "while the tiles appear an adventure time label fills by 2000 an update",
            .start = Start::kTilesAppearing,
            .inputs = Updates(2),
            .state = PlayState::kTilesAppear,
            .events = {"TimeShown 2000", "TimeShown 4000"},
            .recordTime = true},
        Row{.name = "a single level's time label does not fill",
            .start = Start::kTilesAppearing,
            .level = SingleLevel(),
            .inputs = Updates(2),
            .state = PlayState::kTilesAppear,
            .recordTime = true},
        Row{.name = "all tiles there the level plays under way",
            .start = Start::kTilesAppearing,
            .inputs = {TilesAppeared{}},
            .state = PlayState::kPlaying,
            .check =
                [](const PlaySession& s, const FakeProgress& p) {
                  // Play begins its own count at 0, whatever came before it. The first update of
                  // play then brings it to 1, as the row that lets a held level go shows.
                  EXPECT_EQ(s.Counter(), 0);
                  // Set by the one input of this row, the tiles' arrival. Together with the check
                  // after the level name's closing, this pins the moment of the change from both
                  // sides: false while the tiles still come, true once they are there.
                  EXPECT_TRUE(p.levelInProgress);
                  // The game as a whole is marked apart from the level, and the same input must
                  // leave both marks set. Checking only one would let the other be forgotten.
                  EXPECT_TRUE(p.gameInProgress);
                }},
        Row{.name = "a level that cannot be played leaves for the main menu at the next update once",
            .start = Start::kFresh,
            .inputs = {ScreenShown{}, LevelUnplayable{}, Update{}, Update{}},
            .state = PlayState::kIdle,
            .events = {"LeftAfterBadLevel"}},
        Row{.name = "idle holds the counter at 0",
            .start = Start::kFresh,
            .inputs = Updates(5),
            .state = PlayState::kIdle,
            .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.Counter(), 0); }}),
    RowName);

// The clock while playing.
INSTANTIATE_TEST_SUITE_P(
    Clock, SessionTableTest,
    ::testing::Values(Row{.name = "playing the clock shows itself then counts down",
                          .inputs = Updates(2),
                          .events = {"TimeShown 18050", "TimeShown 18049"},
                          .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.Time(), 18048); },
                          .recordTime = true},
                      // 18050 to 18000 read 3 : 00, 17999 reads 2 : 59.
                      Row{.name = "three minutes stay on the label for the first 51 playing updates",
                          .inputs = Updates(52),
                          .events = TimesShown(18050, 17999),
                          .recordTime = true},
                      Row{.name = "a single level counts up to 151 in 150 updates",
                          .level = SingleLevel(),
                          .inputs = Updates(150),
                          .check = [](const PlaySession& s, const FakeProgress&) { EXPECT_EQ(s.Time(), 151); }},
                      // Kept at the 100th update, before that update's tick; not again before the 200th.
                      Row{.name = "the progress keeps the clock's time at every 100th update",
                          .inputs = Updates(199),
                          .check = [](const PlaySession&,
                                      const FakeProgress& p) { EXPECT_EQ(p.savedTime, 18050 - 99); }},
                      // The developer keys: up and down change the clock's step by one.
                      Row{.name = "up stops the adventure clock and down twice runs it at double speed",
                          .inputs = Then({TimeStepChanged{1}, TimeStepChanged{-1}, TimeStepChanged{-1}}, Updates(5)),
                          .check =
                              [](const PlaySession& s, const FakeProgress&) {
                                // Traced from the adventure's -1: the change by 1 gives 0, at
                                // which the clock stands; the first -1 gives -1, the usual speed;
                                // the second gives -2. The changes add to the step, they do not
                                // replace it.
                                EXPECT_EQ(s.TimeStep(), -2);
                                // Five updates at two each: 18050 - 5 * 2 = 18040. The three key
                                // inputs take no time themselves, or the sum would not come out
                                // even with the updates alone.
                                EXPECT_EQ(s.Time(), 18040);
                              }},
                      Row{.name = "the stage skipped leaves for the map after 100 updates",
                          .inputs = Then({StageSkipped{}}, Updates(100)),
                          .state = PlayState::kIdle,
                          .events = {"EffectSoundsFaded", "ScreenLeft 14"}}),
    RowName);

// The reasons that hold the board (the pause, the focus lost, the last-pair question, a help
// page, the menu), each counted once, and their ends; the count after each input.
INSTANTIATE_TEST_SUITE_P(
    PauseCount, SessionTableTest,
    ::testing::Values(
        Row{.name = "space pauses behind a veil and the pause dialog with the clock stopped",
            .inputs = Then({PauseAsked{true}}, Updates(20)),
            .events = {"BoardFaded out", "ShadowRaised 140", "PauseDialogOpened"},
            .pauseCounts = {1},
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // The pause freezes the timer as well as counting as a hold on the board. The
                  // answer to the dialog has to undo both.
                  EXPECT_TRUE(s.TimerFrozen());
                  // Twenty updates have run since the pause; a running clock would read 18030. The
                  // pause comes before the first update of play, so the full time must still be
                  // there.
                  EXPECT_EQ(s.Time(), 18050);
                }},
        // Space again reaches the pause dialog, whose answer resumes the board.
        Row{.name = "the pause dialog's answer resumes and the clock runs again",
            .inputs = Then({PauseAsked{true}, DialogAnswered{DialogId::kPause, 1}}, Updates(2)),
            .events = {"BoardFaded out", "ShadowRaised 140", "PauseDialogOpened", "BoardFaded in", "ShadowFaded"},
            .pauseCounts = {1, 0},
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // The freeze belongs to the pause and ends with its answer. A level already
                  // cleared is the exception: its clock stays frozen when the board resumes.
                  EXPECT_FALSE(s.TimerFrozen());
                  // Two updates after the answer give 18050 - 2, the same as two updates of play
                  // that were never paused, so pausing and resuming cost the player no time.
                  EXPECT_EQ(s.Time(), 18048);
                }},
        Row{.name = "a resume without a pause does nothing", .inputs = {PauseAsked{false}}, .pauseCounts = {0}},
        Row{.name = "the focus lost while paused pauses nothing more",
            .inputs = {PauseAsked{true}, PauseAsked{true}},
            .events = {"BoardFaded out", "ShadowRaised 140", "PauseDialogOpened"},
            .pauseCounts = {1, 1}},
        Row{.name = "a pause asked for while a help page holds the board does nothing",
            .inputs = {HelpPageOpened{}, PauseAsked{true}},
            .pauseCounts = {1, 1}},
        Row{.name = "the last pair question holds the board until answered",
            .inputs = {OnePairLeftWanted{}, OnePairLeftOpened{}, DialogAnswered{DialogId::kOnePairLeft, 1}},
            .events = {"OnePairLeftAsked"},
            .pauseCounts = {0, 1, 0}},
        Row{.name = "a notice of the application's holds the board until answered, whatever else is asked",
            .inputs = {NoticeShown{}, PauseAsked{true}, NoticeAnswered{}},
            .pauseCounts = {1, 1, 0}},
        Row{.name = "a help page holds the board until closed and never below 0",
            .inputs = {HelpPageOpened{}, DialogAnswered{DialogId::kHelp, 2}, DialogAnswered{DialogId::kHelp, 2}},
            .pauseCounts = {1, 0, 0}},
        Row{.name = "the menu over a help page closes the page and takes over its hold",
            .inputs = {HelpPageOpened{}, MenuOpened{}, DialogAnswered{DialogId::kInGameMenu, 4}},
            .events = {"HelpPageClosed", "ShadowRaised 140", "BoardFaded out", "MenuLeft", "BoardFaded in",
                       "ShadowFaded"},
            .pauseCounts = {1, 1, 0}},
        Row{.name = "the lose dialog over a help page closes the page and takes over its hold",
            .inputs = {HelpPageOpened{}, LoseWanted{}},
            .events = {"HelpPageClosed", "LoseDialogOpened new board"},
            .pauseCounts = {1, 0}},
        Row{.name = "the lose dialog while playing holds nothing",
            .inputs = {LoseWanted{}},
            .events = {"HelpPageClosed", "LoseDialogOpened new board"},
            .pauseCounts = {0}},
        Row{.name = "while held nothing of the level moves and the hint does not recharge",
            .inputs = Then({HelpPageOpened{}}, Updates(50)),
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // A help page holds the count, not just the clock: 50 updates pass and none is
                  // counted. If they were, whatever goes by the number of updates would come early
                  // once the page is closed.
                  EXPECT_EQ(s.Counter(), 0);
                  // Fifty updates of play would have brought the clock to 18000, so the hold has
                  // to reach the clock too. It does so here by a help page, with no pause asked
                  // for.
                  EXPECT_EQ(s.Time(), 18050);
                  // The recharge begins with an update of play, not with the level's start, so a
                  // level held from its first moment has none running. The next row sees it begin
                  // after a single free update.
                  EXPECT_FALSE(s.HintRecharging());
                }},
        Row{.name = "let go the level moves on from where it stood",
            .inputs = Then(Then({HelpPageOpened{}}, Updates(50)), {DialogAnswered{DialogId::kHelp, 2}, Update{}}),
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // Of the 51 updates sent, only the one after the page's closing counts. A count
                  // of 51 would mean the held updates had been made up for, and 0 that the hold
                  // had outlived the answer.
                  EXPECT_EQ(s.Counter(), 1);
                  // One tick from 18050, in step with the counter: the clock goes on from where it
                  // stood and does not catch up on the 50 updates behind the page.
                  EXPECT_EQ(s.Time(), 18049);
                  // The same single update that moves the counter and the clock also sets the
                  // recharge going, so all three come back together when the hold ends.
                  EXPECT_TRUE(s.HintRecharging());
                }},
        // The clearing stopped the clock for the time bonus: a pause meanwhile does not
        // start it again.
        Row{.name = "a cleared level's clock stays stopped across a pause",
            .start = Start::kCleared,
            .inputs = Then({PauseAsked{true}, PauseAsked{false}}, Updates(20)),
            .events = {"BoardFaded out", "ShadowRaised 140", "PauseDialogOpened", "BoardFaded in", "ShadowFaded"},
            .check =
                [](const PlaySession& s, const FakeProgress&) {
                  // The resume brings the board back and fades the veil, as the events show, yet
                  // must leave the timer alone. Unfreezing it at each resume would satisfy the
                  // ordinary pause row and fail only here, so the freeze from before the pause has
                  // to be kept apart from the pause's own.
                  EXPECT_TRUE(s.TimerFrozen());
                  // The 20 updates run after the resume, with the board no longer held. A clock
                  // set going again would read 18030, and the player would lose time left over
                  // from a level that is already cleared.
                  EXPECT_EQ(s.Time(), 18050);
                }}),
    RowName);

// The mini-game states: with the level's mini-game, with and without the dimmed transition.
INSTANTIATE_TEST_SUITE_P(
    MiniGames, SessionTableTest,
    ::testing::Values(
        Row{.name = "pages finished without a mini game announce the level",
            .start = Start::kIntro,
            .inputs = {PagesFinished{false, false}},
            .state = PlayState::kLevelName,
            .events = {"LevelAnnounced"}},
        Row{.name = "a mini game without transition starts at once",
            .start = Start::kIntro,
            .inputs = {PagesFinished{true, false}},
            .state = PlayState::kMiniGameRunning,
            .events = {"MiniGameStarted"}},
        Row{.name = "its end brings the board back and announces the level",
            .start = Start::kIntro,
            .inputs = {PagesFinished{true, false}, MiniGameEnded{false}},
            .state = PlayState::kLevelName,
            .events = {"MiniGameStarted", "MiniGameEnded", "LevelAnnounced"}},
        Row{.name = "a mini game with transition dims the window first",
            .start = Start::kIntro,
            .inputs = {PagesFinished{true, true}},
            .state = PlayState::kDimmingForGame,
            .events = {"MiniGameDimming"}},
        Row{.name = "dark it starts",
            .start = Start::kIntro,
            .inputs = {PagesFinished{true, true}, DimmingFinished{}},
            .state = PlayState::kMiniGameRunning,
            .events = {"MiniGameDimming", "MiniGameStarted after dimming"}},
        Row{.name = "ended the window dims again",
            .start = Start::kIntro,
            .inputs = {PagesFinished{true, true}, DimmingFinished{}, MiniGameEnded{true}},
            .state = PlayState::kDimmingAfterGame,
            .events = {"MiniGameDimming", "MiniGameStarted after dimming", "MiniGameEnded dimming"}},
        Row{.name = "dark again the dimming clears",
            .start = Start::kIntro,
            .inputs = {PagesFinished{true, true}, DimmingFinished{}, MiniGameEnded{true}, DimmingFinished{}},
            .state = PlayState::kBoardReturning,
            .events = {"MiniGameDimming", "MiniGameStarted after dimming", "MiniGameEnded dimming", "DimmingCleared"}},
        Row{.name = "cleared the board returns and the level is announced",
            .start = Start::kIntro,
            .inputs = {PagesFinished{true, true}, DimmingFinished{}, MiniGameEnded{true}, DimmingFinished{},
                       DimmingFinished{}},
            .state = PlayState::kLevelName,
            .events = {"MiniGameDimming", "MiniGameStarted after dimming", "MiniGameEnded dimming", "DimmingCleared",
                       "BoardReturned", "LevelAnnounced"}},
        Row{.name = "a dimming's end while playing changes nothing",
            .inputs = {DimmingFinished{}, PlayInput::IntroFaded{}}}),
    RowName);

}  // namespace
}  // namespace Lumo::Testing
