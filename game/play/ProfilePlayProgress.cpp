#include "game/play/ProfilePlayProgress.h"

#include "game/app/HighScoreTable.h"
#include "game/app/UserProfiles.h"

namespace Lumo {
namespace {

ModeProgress* Block() { return UserProfiles::Get().CurrentProgress(); }

}  // namespace

bool ProfilePlayProgress::LevelInProgress() const {
  const ModeProgress* block = Block();
  return block && block->levelInProgress;
}

void ProfilePlayProgress::MarkGameInProgress() { UserProfiles::Get().MarkGameInProgress(); }

void ProfilePlayProgress::ClearLevelInProgressAndSave() { UserProfiles::Get().ClearLevelInProgressAndSave(); }

void ProfilePlayProgress::ClearGameInProgress() { UserProfiles::Get().ClearGameInProgress(); }

int ProfilePlayProgress::AdvanceLevel() { return UserProfiles::Get().AdvanceLevel(); }

void ProfilePlayProgress::PostponeCurrentLevel() { UserProfiles::Get().PostponeCurrentLevel(); }

bool ProfilePlayProgress::IsLastLevelOfStage() const { return UserProfiles::Get().IsLastLevelOfStage(); }

bool ProfilePlayProgress::OnePairLeftTurnedOff() const {
  const ModeProgress* block = Block();
  return block && block->onePairDontShow;
}

void ProfilePlayProgress::TurnOnePairLeftOff(bool off) {
  if (ModeProgress* block = Block()) block->onePairDontShow = off;
}

void ProfilePlayProgress::StartLevel(int savedTime, bool freshCounters) {
  ModeProgress* block = Block();
  if (!block) return;
  if (freshCounters) block->freshLevelCounters = {};
  block->savedLevelTime = savedTime;
}

void ProfilePlayProgress::SetSavedLevelTime(int time) {
  if (ModeProgress* block = Block()) block->savedLevelTime = time;
}

void ProfilePlayProgress::Save() { UserProfiles::Get().Save(); }

int ProfilePlayProgress::LevelScore() const {
  const ModeProgress* block = Block();
  return block ? block->levelScore : 0;
}

void ProfilePlayProgress::AddLevelScore(int delta) { UserProfiles::Get().AddLevelScore(delta); }

void ProfilePlayProgress::AddGameScore(int delta) { UserProfiles::Get().AddGameScore(delta); }

LevelRecord* ProfilePlayProgress::FindLevelRecord(int level) { return UserProfiles::Get().FindLevelRecord(level); }

void ProfilePlayProgress::UnlockLevels(int count, int totalLevels) {
  UserProfiles& profiles = UserProfiles::Get();
  for (int unlocked = 0; unlocked < count; ++unlocked) {
    profiles.AddLevelRecord(profiles.FirstLevelWithoutRecord(totalLevels));
  }
}

int ProfilePlayProgress::EnterHighScoreTable() {
  UserProfiles& profiles = UserProfiles::Get();
  const UserProfile* player = profiles.UserAt(profiles.CurrentUserIndex());
  const ModeProgress* block = Block();
  if (!player || !block) return -1;
  return HighScoreTable::Get().Insert(player->name, block->gameScore, block->stageIndex, block->levelPosition);
}

}  // namespace Lumo
