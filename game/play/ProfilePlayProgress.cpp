/*
 * Answers the play session's questions about progress and score from the current player's profile,
 * and writes its changes back there. Some methods read or change the block that Block() returns,
 * while the others hand the call straight to the profiles. Without a block, the reads give false
 * or 0 and the block writes are dropped, so a missing player needs no check by the caller.
 */
#include "game/play/ProfilePlayProgress.h"

#include "game/app/HighScoreTable.h"
#include "game/app/UserProfiles.h"

namespace Lumo {

ProfilePlayProgress::ProfilePlayProgress(UserProfiles& profiles, HighScoreTable& highScores)
    : profiles_(profiles), highScores_(highScores) {}

// Looked up on each call and not kept, so a change of player or mode can't leave a stale pointer
// here.
ModeProgress* ProfilePlayProgress::Block() const { return profiles_.CurrentProgress(); }

bool ProfilePlayProgress::LevelInProgress() const {
  const ModeProgress* block = Block();
  return block && block->levelInProgress;
}

void ProfilePlayProgress::MarkGameInProgress() { profiles_.MarkGameInProgress(); }

void ProfilePlayProgress::ClearLevelInProgressAndSave() { profiles_.ClearLevelInProgressAndSave(); }

void ProfilePlayProgress::ClearGameInProgress() { profiles_.ClearGameInProgress(); }

int ProfilePlayProgress::AdvanceLevel() { return profiles_.AdvanceLevel(); }

void ProfilePlayProgress::PostponeCurrentLevel() { profiles_.PostponeCurrentLevel(); }

bool ProfilePlayProgress::IsLastLevelOfStage() const { return profiles_.IsLastLevelOfStage(); }

bool ProfilePlayProgress::OnePairLeftTurnedOff() const {
  const ModeProgress* block = Block();
  return block && block->onePairDontShow;
}

void ProfilePlayProgress::TurnOnePairLeftOff(bool off) {
  if (ModeProgress* block = Block()) block->onePairDontShow = off;
}

// The time is stored in either case; with freshCounters false the counters already in the block
// stay as they are.
void ProfilePlayProgress::StartLevel(int savedTime, bool freshCounters) {
  ModeProgress* block = Block();
  if (!block) return;
  if (freshCounters) block->freshLevelCounters = {};
  block->savedLevelTime = savedTime;
}

// Changes only the block; like StartLevel, it doesn't call Save itself.
void ProfilePlayProgress::SetSavedLevelTime(int time) {
  if (ModeProgress* block = Block()) block->savedLevelTime = time;
}

void ProfilePlayProgress::Save() { profiles_.Save(); }

int ProfilePlayProgress::LevelScore() const {
  const ModeProgress* block = Block();
  return block ? block->levelScore : 0;
}

void ProfilePlayProgress::AddLevelScore(int delta) { profiles_.AddLevelScore(delta); }

void ProfilePlayProgress::AddGameScore(int delta) { profiles_.AddGameScore(delta); }

LevelRecord* ProfilePlayProgress::FindLevelRecord(int level) { return profiles_.FindLevelRecord(level); }

void ProfilePlayProgress::UnlockLevels(int count, int totalLevels) {
  for (int unlocked = 0; unlocked < count; ++unlocked) {
    // The search is repeated on each pass so that it can see the record just added; a count of 0
    // or less adds nothing.
    profiles_.AddLevelRecord(profiles_.FirstLevelWithoutRecord(totalLevels));
  }
}

int ProfilePlayProgress::EnterHighScoreTable() {
  const UserProfile* player = profiles_.UserAt(profiles_.CurrentUserIndex());
  const ModeProgress* block = Block();
  // Nothing is inserted without both a player and a block, and -1 tells the caller so.
  if (!player || !block) return -1;
  return highScores_.Insert(player->name, block->gameScore, block->stageIndex, block->levelPosition);
}

}  // namespace Lumo
