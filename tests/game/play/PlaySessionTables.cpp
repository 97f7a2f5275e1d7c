/*
 * Turns a table row into a finished test: it drives a real play session to the row's start through
 * the session's own inputs, feeds it the row's inputs and compares what came out. Reports from the
 * session reach RecordingScreen, which stores them as text made by Describe, while score and
 * progress changes land in the plain fields of FakeProgress. When the session asks for a level,
 * the screen answers at once from inside the report, so the session is handled again before the
 * outer call returns. What was recorded on the way to the start is cleared before the row's inputs
 * run, so the order of steps in Run matters.
 */
#include "PlaySessionTables.h"

#include <algorithm>
#include <cctype>

namespace Lumo::Testing {
namespace {

// Inherits from all the lambdas given and pulls their call operators into one overload set, so
// std::visit picks the lambda by the event's type.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Spelled out for compilers that do not deduce an aggregate's arguments (Clang before 17).
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

// Rows compare these strings exactly, so a changed word or space here breaks the tables that spell
// it out. There is no catch-all handler: a new event type in the variant does not compile until it
// gets its own line. std::visit needs one return type from all handlers, hence the explicit
// std::string on those that return a bare literal.
std::string Describe(const PlayEventVariant& event) {
  using namespace PlayEvent;
  return std::visit(
      Overloaded{
          [](const LevelAnnounced&) -> std::string { return "LevelAnnounced"; },
          [](const TilesAppearing&) -> std::string { return "TilesAppearing"; },
          [](const TimeShown& e) { return "TimeShown " + std::to_string(e.time); },
          [](const BoardCleared&) -> std::string { return "BoardCleared"; },
          [](const TimeRanOut&) -> std::string { return "TimeRanOut"; },
          [](const TallyStarted& e) { return "TallyStarted " + std::to_string(e.timeBonus); },
          [](const LevelCompleteDialogOpened& e) {
            std::string text = "LevelCompleteDialogOpened";
            // Numbers follow in the result's own order, each after a space: 3, 1, 250, 0, 0 reads
            // "LevelCompleteDialogOpened 3 1 250 0 0".
            for (const int number : e.result) text += " " + std::to_string(number);
            return text + (e.campaignComplete ? " campaign" : "");
          },
          [](const LoseDialogOpened& e) {
            return std::string("LoseDialogOpened") + (e.newBoardOffered ? " new board" : "");
          },
          [](const OnePairLeftAsked&) -> std::string { return "OnePairLeftAsked"; },
          [](const FlyMessageShown& e) { return "FlyMessageShown " + e.key + " " + std::to_string(e.dialogId); },
          [](const PauseDialogOpened&) -> std::string { return "PauseDialogOpened"; },
          [](const ShadowRaised& e) { return "ShadowRaised " + std::to_string(e.alpha); },
          [](const ShadowFaded&) -> std::string { return "ShadowFaded"; },
          [](const BoardFaded& e) { return std::string("BoardFaded ") + (e.out ? "out" : "in"); },
          [](const ScreenLeft& e) { return "ScreenLeft " + std::to_string(e.transition); },
          [](const LeftAfterBadLevel&) -> std::string { return "LeftAfterBadLevel"; },
          [](const CuePlayed& e) { return "CuePlayed " + e.cue; },
          [](const EffectSoundsFaded&) -> std::string { return "EffectSoundsFaded"; },
          [](const TipClosed&) -> std::string { return "TipClosed"; },
          [](const HelpPageClosed&) -> std::string { return "HelpPageClosed"; },
          [](const DialogClosed& e) { return "DialogClosed " + std::to_string(e.dialogId); },
          [](const MenuLeft&) -> std::string { return "MenuLeft"; },
          [](const LevelStartAsked&) -> std::string { return "LevelStartAsked"; },
          [](const HighScoreFlagSet& e) { return std::string("HighScoreFlagSet ") + (e.entered ? "entered" : "not"); },
          [](const HighScoresOpened& e) { return "HighScoresOpened " + std::to_string(e.rank); },
          [](const PairScored& e) { return "PairScored " + std::to_string(e.pairScore); },
          [](const CollectionScored& e) { return "CollectionScored " + std::to_string(e.amountPerTile); },
          [](const ComboScored&) -> std::string { return "ComboScored"; },
          [](const MiniGameDimming&) -> std::string { return "MiniGameDimming"; },
          [](const MiniGameStarted& e) {
            return std::string("MiniGameStarted") + (e.afterDimming ? " after dimming" : "");
          },
          [](const MiniGameEnded& e) { return std::string("MiniGameEnded") + (e.dimming ? " dimming" : ""); },
          [](const DimmingCleared&) -> std::string { return "DimmingCleared"; },
          [](const BoardReturned&) -> std::string { return "BoardReturned"; },
          [](const IntroPagesShown&) -> std::string { return "IntroPagesShown"; },
      },
      event);
}

void FakeProgress::MarkGameInProgress() { gameInProgress = levelInProgress = true; }

void FakeProgress::ClearLevelInProgressAndSave() {
  levelInProgress = false;
  ++saves;
}

void FakeProgress::ClearGameInProgress() {
  calls.push_back("clear game in progress");
  gameInProgress = levelInProgress = false;
}

// The answer is whatever the row's prepare step set, and nothing else moves; the call is noted so
// that a row can check its order among the others.
int FakeProgress::AdvanceLevel() {
  calls.push_back("advance");
  return advanceAnswer;
}

void FakeProgress::StartLevel(int time, bool freshCounters) {
  savedTime = time;
  calls.push_back(freshCounters ? "start fresh" : "start keeping counters");
}

// The sum is held at 0 from below, so a delta of -800 on a score of 300 leaves 0 and the remaining
// 500 is forgotten.
void FakeProgress::AddLevelScore(int delta) { levelScore = std::max(levelScore + delta, 0); }

void FakeProgress::AddGameScore(int delta) { gameScore = std::max(gameScore + delta, 0); }

// The pointer leads into the records vector itself, so writes through it change the record, and it
// must not be kept across UnlockLevels, whose push_back may move the storage. A level without a
// record gives null.
LevelRecord* FakeProgress::FindLevelRecord(int level) {
  const auto found =
      std::find_if(records.begin(), records.end(), [&](const LevelRecord& r) { return r.level == level; });
  return found == records.end() ? nullptr : &*found;
}

// Adds empty records for the lowest levels that have none. With levels 0 and 1 on record, a count
// of 2 adds 2 and 3; when the levels run out first, fewer are added.
void FakeProgress::UnlockLevels(int count, int totalLevels) {
  for (int level = 0; level < totalLevels && count > 0; ++level) {
    // A level already on record does not use up the count.
    if (FindLevelRecord(level)) continue;
    records.push_back({level, 0, 0, false});
    --count;
  }
}

int FakeProgress::EnterHighScoreTable() {
  calls.push_back("enter high scores");
  return highScoreRank;
}

void RecordingScreen::OnPlayEvent(const PlayEventVariant& event) {
  // Recording comes before the answer below, so LevelStartAsked stands in the list ahead of
  // whatever the level's start reports.
  if (recordTime || !std::holds_alternative<PlayEvent::TimeShown>(event)) events.push_back(Describe(event));
  // The screen starts the level the progress names, as the play screen does when asked.
  if (session && std::holds_alternative<PlayEvent::LevelStartAsked>(event)) {
    if (levelPlayable) {
      session->Handle(PlayInput::LevelStarted{level, true});
    } else {
      session->Handle(PlayInput::LevelUnplayable{});
    }
  }
}

LevelFacts AdventureLevel() {
  LevelFacts level;
  level.adventure = true;
  level.minutes = 3;
  level.pickupsAvailable = 3;
  level.globalLevelIndex = 0;
  level.totalLevels = 12;
  return level;
}

LevelFacts SingleLevel() {
  LevelFacts level = AdventureLevel();
  level.adventure = false;
  level.minutes = 5;
  return level;
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The count must not be negative, since the cast would turn it into an enormous size.
std::vector<PlayInputVariant> Updates(int count) {
  return std::vector<PlayInputVariant>(static_cast<std::size_t>(count), PlayInput::Update{});
}

std::vector<PlayInputVariant> Then(std::vector<PlayInputVariant> first, const std::vector<PlayInputVariant>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Test names may hold only letters and digits and must differ within a suite, so other characters
// are dropped and the next letter is raised: "undo never takes the level score below 0" becomes
// "UndoNeverTakesTheLevelScoreBelow0". Two rows that differ only in punctuation would collide.
std::string RowName(const ::testing::TestParamInfo<Row>& row) {
  std::string name;
  bool upper = true;
  for (const char c : std::string(row.param.name)) {
    // The cast matters because std::isalnum is undefined for negative char values.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

// The fake progress goes in twice because it implements both the progress and the records port.
// The screen points back at this object's own session, so a copied table would still report to the
// original's session.
SessionTable::SessionTable() : session(progress, progress, screen) { screen.session = &session; }

// Each start lies further along one path, and the function returns as soon as the wanted one is
// reached; a new start has to be placed at its point on that path. Time-up branches off from play
// instead of clearing the board.
void SessionTable::BringTo(Start start, const LevelFacts& level) {
  // Stored even for a fresh start, because the screen hands this level over when the session later
  // asks for one.
  screen.level = level;
  if (start == Start::kFresh) return;
  session.Handle(PlayInput::ScreenShown{});
  session.Handle(PlayInput::LevelStarted{level, true});
  if (start == Start::kIntro) return;
  session.Handle(PlayInput::Announce{});
  if (start == Start::kLevelName) return;
  session.Handle(PlayInput::LevelNameClosed{});
  if (start == Start::kTilesAppearing) return;
  session.Handle(PlayInput::TilesAppeared{});
  if (start == Start::kPlaying) return;
  if (start == Start::kTimeUp) {
    // The adventure clock counts down by one an update.
    for (int left = session.Time(); left > 0; --left) session.Handle(PlayInput::Update{});
    ASSERT_TRUE(session.TimeUp());
    return;
  }
  session.Handle(PlayInput::BoardChecked{true, false});
  if (start == Start::kCleared) return;
  session.Handle(PlayInput::PictureFinished{BigPicture::kLevelComplete});
  if (start == Start::kTally) return;
  // The drained label waits until the tally's 100th update.
  for (int update = 0; update < 100; ++update) session.Handle(PlayInput::Update{});
  ASSERT_TRUE(session.TallyDone());
}

// The prepare step comes first so that its settings already hold on the way to the start. Only
// events, calls and the save count are cleared afterwards; scores, flags, saved time and records
// carry over into the checks. The recordTime value from the row replaces one set in prepare.
void SessionTable::Run(const Row& row) {
  if (row.prepare) row.prepare(*this);
  BringTo(row.start, row.level);
  screen.events.clear();
  progress.calls.clear();
  progress.saves = 0;
  screen.recordTime = row.recordTime;
  for (std::size_t i = 0; i < row.inputs.size(); ++i) {
    session.Handle(row.inputs[i]);
    // A shorter pause list checks only the first inputs, and an empty one checks none.
    if (i < row.pauseCounts.size()) {
      EXPECT_EQ(session.PauseCount(), row.pauseCounts[i]) << "after input " << i;
    }
  }
  EXPECT_EQ(session.State(), row.state);
  EXPECT_EQ(screen.events, row.events);
  if (row.check) row.check(session, progress);
}

// A new table is built for each row, so no score or record leaks from one row into the next.
TEST_P(SessionTableTest, Row) { SessionTable().Run(GetParam()); }

}  // namespace Lumo::Testing
