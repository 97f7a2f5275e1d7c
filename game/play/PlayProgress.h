#pragma once

#include "game/app/UserProfile.h"

namespace Lumo {

// What a play session reads and writes of the current player's progress in the current
// mode: where the level stands in the player's level order, whether a level or a game is
// under way, and the player's choices about the level's end.
class PlayProgress {
 public:
  virtual ~PlayProgress() = default;

  // The level under way since its tiles appeared; cleared when it is won or lost.
  virtual bool LevelInProgress() const = 0;
  // The game and the level are under way.
  virtual void MarkGameInProgress() = 0;
  // Also saves: a lost or won level is no longer under way, whatever follows.
  virtual void ClearLevelInProgressAndSave() = 0;
  // The campaign is over: no game under way, no level order left.
  virtual void ClearGameInProgress() = 0;
  // The next level: 1 the next of this stage, 0 the first of the next stage, 2 none left.
  virtual int AdvanceLevel() = 0;
  // The level at the position goes to the end of the level order ("New board").
  virtual void PostponeCurrentLevel() = 0;
  virtual bool IsLastLevelOfStage() const = 0;
  // The player's "do not show again" of the last-pair question.
  virtual bool OnePairLeftTurnedOff() const = 0;
  virtual void TurnOnePairLeftOff(bool off) = 0;
  // A level starts: its saved time, and the counters of a fresh level when asked.
  virtual void StartLevel(int savedTime, bool freshCounters) = 0;
  // The clock's time kept for a level taken up again.
  virtual void SetSavedLevelTime(int time) = 0;
  virtual void Save() = 0;
};

// What a play session reads and writes of the player's scores and records.
class PlayRecords {
 public:
  virtual ~PlayRecords() = default;

  virtual int LevelScore() const = 0;
  // Neither score falls below 0.
  virtual void AddLevelScore(int delta) = 0;
  virtual void AddGameScore(int delta) = 0;
  // The single level's record of the running level number; null when it has none.
  virtual LevelRecord* FindLevelRecord(int level) = 0;
  // The first levels without a record get one: that many more levels to play.
  virtual void UnlockLevels(int count, int totalLevels) = 0;
  // The player's game score into the high-score table: its rank, -1 when it does not enter.
  virtual int EnterHighScoreTable() = 0;
};

}  // namespace Lumo
