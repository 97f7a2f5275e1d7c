#pragma once

#include "game/play/PlayProgress.h"

namespace Lumo {

// The play session's progress and records over the player profiles and the high-score
// table of the program: the current player's block of the current mode.
class ProfilePlayProgress : public PlayProgress, public PlayRecords {
 public:
  bool LevelInProgress() const override;
  void MarkGameInProgress() override;
  void ClearLevelInProgressAndSave() override;
  void ClearGameInProgress() override;
  int AdvanceLevel() override;
  void PostponeCurrentLevel() override;
  bool IsLastLevelOfStage() const override;
  bool OnePairLeftTurnedOff() const override;
  void TurnOnePairLeftOff(bool off) override;
  void StartLevel(int savedTime, bool freshCounters) override;
  void SetSavedLevelTime(int time) override;
  void Save() override;

  int LevelScore() const override;
  void AddLevelScore(int delta) override;
  void AddGameScore(int delta) override;
  LevelRecord* FindLevelRecord(int level) override;
  void UnlockLevels(int count, int totalLevels) override;
  int EnterHighScoreTable() override;
};

}  // namespace Lumo
