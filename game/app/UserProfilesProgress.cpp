/*
 * Works on the block that CurrentProgress picks from the current player and mode. The level order
 * ties the operations together: levelPosition indexes it, and -1 marks a level that is done.
 * AdvanceLevel, SkipToNextStage and RestartMode set the stage first and then have BuildLevelOrder
 * renew the order, while CheckAgainstStages tests it after a record is read. Changes stay in
 * memory until Save runs, which here only ClearLevelInProgressAndSave calls.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <set>

#include "game/app/StageList.h"
#include "game/app/UserProfiles.h"

// The operations on the current player's progress block: scores, the level order of the
// current stage, level records, mini-game states and found items. Without a current
// player each does nothing or answers as its header says.

namespace {

constexpr int kMiniGameStarted = 1;
constexpr int kMiniGameDone = 2;

// A score never falls below 0, and stops at the largest int rather than wrapping: a player's
// file can hold any score, and a level's bonuses add to it.
int AddScore(int score, int delta) {
  // The sum is made in 64 bits because 2147483647 + 10 would overflow an int before the clamp
  // could act. A score of 5 with a delta of -8 gives 0.
  const int64_t sum = int64_t{score} + delta;
  return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

bool IndexesOrder(const ModeProgress& block, int position) {
  return position >= 0 && position < static_cast<int>(block.levelOrder.size());
}

// A level order of the stage's n levels: each entry -1 or a level not met before.
bool IsOrderOfLevels(const std::vector<int>& order, int levelCount) {
  if (static_cast<int>(order.size()) != levelCount) return false;
  std::vector<bool> seen(static_cast<std::size_t>(levelCount), false);
  for (const int level : order) {
    if (level == -1) continue;
    // The range test must come before seen[level] is read. For three levels {2, -1, 0} passes, {0,
    // 0, 1} fails on the repeat and {0, 1, 3} on the range.
    if (level < 0 || level >= levelCount || seen[level]) return false;
    seen[level] = true;
  }
  return true;
}

}  // namespace

const StageList* UserProfiles::StagesOf(int mode) const { return stageListSource_ ? stageListSource_(mode) : nullptr; }

int UserProfiles::LevelCountOfStage(const ModeProgress& block, int mode, int stageIndex) const {
  const StageList* stages = StagesOf(mode);
  const Stage* stage = stages ? stages->StageAt(stageIndex) : nullptr;
  return stage ? stage->LevelCount(block.levelListType) : 0;
}

void UserProfiles::BuildLevelOrder(ModeProgress& block, int mode) const {
  block.levelOrder.resize(static_cast<std::size_t>(LevelCountOfStage(block, mode, block.stageIndex)));
  // A stage of four levels gets 0, 1, 2, 3; a stage outside the list gets an empty order.
  std::iota(block.levelOrder.begin(), block.levelOrder.end(), 0);
}

void UserProfiles::CheckAgainstStages(ModeProgress& block, int mode) const {
  const StageList* stages = StagesOf(mode);
  const int stageCount = stages ? stages->StageCount() : 0;
  const int levelCount = LevelCountOfStage(block, mode, block.stageIndex);
  // A block that is not playing may have let its order go; one that plays needs it.
  const bool orderFits =
      block.levelOrder.empty() ? !block.gameInProgress : IsOrderOfLevels(block.levelOrder, levelCount);
  // The max lets position 0 fit a stage without levels, so a fresh block passes even when there is
  // no stage list.
  const bool positionFits = block.levelPosition >= 0 && block.levelPosition < std::max(levelCount, 1);
  const bool stageFits = block.stageIndex >= 0 && (block.stageIndex < stageCount || block.stageIndex == 0);
  if (stageFits && orderFits && positionFits) return;
  // Only the place in the mode starts over; scores, level records and the in-progress flags keep
  // what the file gave.
  block.stageIndex = 0;
  block.levelPosition = 0;
  BuildLevelOrder(block, mode);
}

// The pointer leads into a profile held on the heap, so it stays valid when AddUser grows the
// list, but not once that player is deleted or the list is loaded again.
ModeProgress* UserProfiles::CurrentProgress() const {
  UserProfile* user = CurrentUser();
  if (!user || currentMode_ < 0 || currentMode_ >= static_cast<int>(user->progress.size())) return nullptr;
  return &user->progress[currentMode_];
}

void UserProfiles::AddLevelScore(int delta) {
  if (ModeProgress* block = CurrentProgress()) block->levelScore = AddScore(block->levelScore, delta);
}

void UserProfiles::AddGameScore(int delta) {
  if (ModeProgress* block = CurrentProgress()) block->gameScore = AddScore(block->gameScore, delta);
}

void UserProfiles::SetLevelListType(int type) {
  // The level order is not rebuilt here; the new type takes effect wherever LevelCountOfStage is
  // asked next.
  if (ModeProgress* block = CurrentProgress()) block->levelListType = type;
}

void UserProfiles::MarkGameInProgress() {
  if (ModeProgress* block = CurrentProgress()) block->gameInProgress = block->levelInProgress = true;
}

void UserProfiles::ClearGameInProgress() {
  if (ModeProgress* block = CurrentProgress()) {
    block->gameInProgress = block->levelInProgress = false;
    // An empty order fits a stored block only while gameInProgress is false, so the flag and the
    // order are cleared together.
    block->levelOrder.clear();
  }
}

bool UserProfiles::ClearLevelInProgressAndSave() {
  if (ModeProgress* block = CurrentProgress()) block->levelInProgress = false;
  return Save();
}

int UserProfiles::CurrentLevelIndex() const {
  const ModeProgress* block = CurrentProgress();
  if (!block) return 0;
  const int position = block->levelPosition;
  // A done entry or a missing order answers with the position itself. With the order {-1, 2, 1},
  // position 1 gives level 2 and position 0 gives 0.
  if (!IndexesOrder(*block, position) || block->levelOrder[position] == -1) return position;
  return block->levelOrder[position];
}

bool UserProfiles::IsLastLevelOfStage() const {
  const ModeProgress* block = CurrentProgress();
  if (!block) return true;
  // The current level still counts here, so ask before AdvanceLevel marks it done. An empty order
  // counts 0 and gives false.
  return std::count_if(block->levelOrder.begin(), block->levelOrder.end(), [](int level) { return level != -1; }) == 1;
}

int UserProfiles::AdvanceLevel() {
  ModeProgress* block = CurrentProgress();
  if (!block) return 1;
  // Marked before the position moves, and also on the very last level, where the function returns
  // 2 with stage and position unchanged.
  if (IndexesOrder(*block, block->levelPosition)) block->levelOrder[block->levelPosition] = -1;
  block->secondPickupCount = 0;
  block->thirdPickupCount = 0;
  // Measured by the stage's level count, not by the order's size, so it also works when the order
  // is empty. With three levels, position 1 moves to 2, and position 2 goes on to the next stage.
  if (block->levelPosition + 1 < LevelCountOfStage(*block, currentMode_, block->stageIndex)) {
    ++block->levelPosition;
    return 1;
  }
  const StageList* stages = StagesOf(currentMode_);
  if (block->stageIndex + 1 >= (stages ? stages->StageCount() : 0)) return 2;
  ++block->stageIndex;
  BuildLevelOrder(*block, currentMode_);
  block->levelPosition = 0;
  return 0;
}

void UserProfiles::PostponeCurrentLevel() {
  ModeProgress* block = CurrentProgress();
  if (!block || !IndexesOrder(*block, block->levelPosition)) return;
  const auto entry = block->levelOrder.begin() + block->levelPosition;
  // Moves the current entry to the end and the later ones up: {-1, 1, 2, 3} at position 1 becomes
  // {-1, 2, 3, 1}. The position stays and now means level 2.
  std::rotate(entry, entry + 1, block->levelOrder.end());
}

void UserProfiles::RestartMode() {
  if (ModeProgress* block = CurrentProgress()) {
    // Reset has to come first: it sets stage 0 and list type 0, from which the new order is built.
    block->Reset();
    BuildLevelOrder(*block, currentMode_);
  }
}

void UserProfiles::SkipToNextStage() {
  ModeProgress* block = CurrentProgress();
  const StageList* stages = StagesOf(currentMode_);
  if (!block || !stages || block->stageIndex + 1 >= stages->StageCount()) return;
  ++block->stageIndex;
  BuildLevelOrder(*block, currentMode_);
  block->levelPosition = 0;
}

LevelRecord* UserProfiles::FindLevelRecord(int level) const {
  ModeProgress* block = CurrentProgress();
  if (!block) return nullptr;
  const auto found = std::find_if(block->levelRecords.begin(), block->levelRecords.end(),
                                  [level](const LevelRecord& record) { return record.level == level; });
  // Points into the vector, so AddLevelRecord may invalidate it.
  return found == block->levelRecords.end() ? nullptr : &*found;
}

int UserProfiles::FirstLevelWithoutRecord(int count) const {
  const ModeProgress* block = CurrentProgress();
  if (count <= 0) return -1;
  std::set<int> recorded;
  if (block) {
    for (const LevelRecord& record : block->levelRecords) recorded.insert(record.level);
  }
  // Records for levels 0, 1 and 3 with a count of 5 give 2. Without a current player nothing is
  // recorded and the answer is 0.
  for (int level = 0; level < count; ++level) {
    if (!recorded.contains(level)) return level;
  }
  return -1;
}

void UserProfiles::AddLevelRecord(int level) {
  ModeProgress* block = CurrentProgress();
  // -1 is what FirstLevelWithoutRecord answers when no level is left, so its result can be passed
  // straight in. An existing record for the level is not looked for.
  if (block && level != -1) block->levelRecords.push_back({level, 0, 0, false});
}

std::uint8_t* UserProfiles::MiniGameState(int id) const {
  ModeProgress* block = CurrentProgress();
  if (!block || id < 0 || id >= ModeProgress::kMiniGameCount) return nullptr;
  return &block->miniGameStates[id];
}

void UserProfiles::MarkMiniGameStarted(int id) {
  if (std::uint8_t* state = MiniGameState(id)) *state = kMiniGameStarted;
}

void UserProfiles::MarkMiniGameDone(int id) {
  if (std::uint8_t* state = MiniGameState(id)) *state = kMiniGameDone;
}

bool UserProfiles::IsMiniGameStarted(int id) const {
  const std::uint8_t* state = MiniGameState(id);
  return state && *state == kMiniGameStarted;
}

// An id without a state (none, or no player) counts as done, so nobody waits for it.
bool UserProfiles::IsMiniGameDone(int id) const {
  const std::uint8_t* state = MiniGameState(id);
  return !state || *state == kMiniGameDone;
}

bool UserProfiles::HasFoundItem(const std::string& name) const {
  const ModeProgress* block = CurrentProgress();
  if (!block || name.empty()) return false;
  return std::find(block->foundItems.begin(), block->foundItems.end(), name) != block->foundItems.end();
}

void UserProfiles::AddFoundItem(const std::string& name) {
  ModeProgress* block = CurrentProgress();
  if (block && !HasFoundItem(name)) block->foundItems.push_back(name);
}
