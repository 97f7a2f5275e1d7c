/*
 * Loads the stages a list file names and converts between a running level number and a stage with
 * a level in it. Counts are taken afresh with activeListType, so changing that field renumbers the
 * levels at once.
 */
#include "game/app/StageList.h"

#include "game/app/IniLookup.h"
#include "lib/IniFile.h"

StageList::StageList(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  if (file.SectionCount() == 0) return;
  // A stage whose file cannot be read still takes its place, without levels, so later stage
  // indices do not shift.
  for (const auto& [key, entry] : FindIniSection(file, "Stages"))
    stages_.push_back(std::make_unique<Stage>(entry.value));
}

const Stage* StageList::StageAt(int index) const {
  return index >= 0 && index < StageCount() ? stages_[index].get() : nullptr;
}

int StageList::TotalLevels() const {
  int total = 0;
  for (const auto& stage : stages_) total += stage->LevelCount(activeListType);
  return total;
}

// With stages of 5 and 7 levels, stage 1 and level 2 give 5 + 2 = 7, which SplitGlobalIndex turns
// back into (1, 2).
int StageList::GlobalLevelIndex(int stageIndex, int levelIndex) const {
  if (stageIndex >= StageCount()) return TotalLevels();
  int before = 0;
  for (int i = 0; i < stageIndex; ++i) before += stages_[i]->LevelCount(activeListType);
  return before + levelIndex;
}

std::pair<int, int> StageList::SplitGlobalIndex(int runningNumber) const {
  if (runningNumber < 0) return {0, 0};
  int before = 0;
  for (int i = 0; i < StageCount(); ++i) {
    const int count = stages_[i]->LevelCount(activeListType);
    if (runningNumber < before + count) return {i, runningNumber - before};
    before += count;
  }
  return {0, 0};
}

const StageLevel* StageList::LevelAtGlobalIndex(int runningNumber) const {
  // Checked first because SplitGlobalIndex answers (0, 0) for an outside number, which would pass
  // for the first level.
  if (runningNumber < 0 || runningNumber >= TotalLevels()) return nullptr;
  const auto [stageIndex, levelIndex] = SplitGlobalIndex(runningNumber);
  return stages_[stageIndex]->LevelAt(levelIndex, activeListType);
}
