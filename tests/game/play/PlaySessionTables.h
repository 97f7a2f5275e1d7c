// A play session over fake ports, driven by tables of (state, input) -> (state, what
// happened): no application, no window, no pictures, no game data.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/play/PlayProgress.h"
#include "game/play/PlaySession.h"

namespace Lumo::Testing {

// The player's progress and records as plain fields; the calls that change more than a
// field are written down by name.
class FakeProgress : public PlayProgress, public PlayRecords {
 public:
  bool LevelInProgress() const override { return levelInProgress; }
  void MarkGameInProgress() override;
  void ClearLevelInProgressAndSave() override;
  void ClearGameInProgress() override;
  int AdvanceLevel() override;
  void PostponeCurrentLevel() override { calls.push_back("postpone"); }
  bool IsLastLevelOfStage() const override { return lastLevelOfStage; }
  bool OnePairLeftTurnedOff() const override { return onePairOff; }
  void TurnOnePairLeftOff(bool off) override { onePairOff = off; }
  void StartLevel(int time, bool freshCounters) override;
  void SetSavedLevelTime(int time) override { savedTime = time; }
  void Save() override { ++saves; }

  int LevelScore() const override { return levelScore; }
  void AddLevelScore(int delta) override;
  void AddGameScore(int delta) override;
  LevelRecord* FindLevelRecord(int level) override;
  void UnlockLevels(int count, int totalLevels) override;
  int EnterHighScoreTable() override;

  bool levelInProgress = false;
  bool gameInProgress = false;
  // What the advance answers: 1 the next level of the stage, 0 the next stage, 2 none left.
  int advanceAnswer = 1;
  bool lastLevelOfStage = false;
  bool onePairOff = false;
  int savedTime = 0;
  int saves = 0;
  int levelScore = 0;
  int gameScore = 0;
  // The rank the game score takes in the high-score table, -1 when it does not enter.
  int highScoreRank = -1;
  std::vector<LevelRecord> records;
  std::vector<std::string> calls;
};

// What a report says, as a table writes it: its name and its numbers.
std::string Describe(const PlayEventVariant& event);

// The screen's side as far as the session needs it: the events written down, and a level
// asked for started (or found unplayable), as the play screen does.
class RecordingScreen : public PlayEventSink {
 public:
  void OnPlayEvent(const PlayEventVariant& event) override;

  PlaySession* session = nullptr;
  LevelFacts level;
  bool levelPlayable = true;
  // Whether time labels are written down too (most tables leave them out).
  bool recordTime = false;
  std::vector<std::string> events;
};

// The levels the tables play, with the default bonuses: an adventure level of three
// minutes, its three pickups, and a single level of five minutes, the first of twelve.
LevelFacts AdventureLevel();
LevelFacts SingleLevel();

// Where a row starts: the session brought there through its own inputs, with what
// happened on the way forgotten.
enum class Start {
  kFresh,           // built, nothing happened: idle
  kIntro,           // the screen shown, the level started: state 4
  kLevelName,       // the level announced: state 0
  kTilesAppearing,  // the announcement closed: state 1
  kPlaying,         // the tiles there: state 3, the level under way, 18050 on the clock
  kCleared,         // the board cleared at once: still state 3, the picture showing
  kTally,           // the level-complete picture gone: state 8
  kTallyDone,       // the tally counted: its dialog open
  kTimeUp,          // the clock run out: the time-is-over picture showing
};

class SessionTable;

struct Row {
  const char* name = "";
  Start start = Start::kPlaying;
  LevelFacts level = AdventureLevel();
  // The ports' answers and the player's choices, set before the start is reached.
  std::function<void(SessionTable&)> prepare = {};
  std::vector<PlayInputVariant> inputs = {};
  PlayState state = PlayState::kPlaying;
  std::vector<std::string> events = {};
  // When given, the pause count after each input.
  std::vector<int> pauseCounts = {};
  // Further numbers the row holds to.
  std::function<void(const PlaySession&, const FakeProgress&)> check = {};
  bool recordTime = false;
};

void PrintTo(const Row& row, std::ostream* out);

// A session and its fakes, brought to a row's start.
class SessionTable {
 public:
  SessionTable();
  void BringTo(Start start, const LevelFacts& level);
  // Runs the row: the start, the inputs, then the state, the events and the checks.
  void Run(const Row& row);

  FakeProgress progress;
  RecordingScreen screen;
  PlaySession session;
};

// Inputs spelt out in rows: updates, and inputs joined in order.
std::vector<PlayInputVariant> Updates(int count);
std::vector<PlayInputVariant> Then(std::vector<PlayInputVariant> first, const std::vector<PlayInputVariant>& second);

// A row's name as a test's name: its words run together, each capitalised.
std::string RowName(const ::testing::TestParamInfo<Row>& row);

// The table's one test: each row run on a fresh session.
class SessionTableTest : public ::testing::TestWithParam<Row> {};

}  // namespace Lumo::Testing
