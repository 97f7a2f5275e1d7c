#pragma once

#include "game/play/PlayProgress.h"

class HighScoreTable;
class UserProfiles;

namespace Lumo {

// The play session's progress and records over the player profiles and the high-score
// table of the program: the current player's block of the current mode.
class ProfilePlayProgress : public PlayProgress, public PlayRecords {
 public:
  // Both outlive the progress.
  ProfilePlayProgress(UserProfiles& profiles, HighScoreTable& highScores);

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

 private:
  // The current player's block of the current mode; null without a player.
  ModeProgress* Block() const;

  UserProfiles& profiles_;
  HighScoreTable& highScores_;
};

}  // namespace Lumo
