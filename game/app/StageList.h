#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/app/Stage.h"

// The stages of one game mode in playing order, read from a stage list file whose "Stages"
// keys name the stage files (taken in key name order). Running level numbers count the
// levels of the active list type across the stages.
class StageList {
 public:
  explicit StageList(const std::string& path);

  int StageCount() const { return static_cast<int>(stages_.size()); }
  // Null when the index is outside the list.
  const Stage* StageAt(int index) const;

  int TotalLevels() const;
  // The levels of the stages before the given one plus the level index; a stage index past
  // the end gives the total.
  int GlobalLevelIndex(int stageIndex, int levelIndex) const;
  // Null when the number is not below the total.
  const StageLevel* LevelAtGlobalIndex(int runningNumber) const;
  // (stage index, level index); (0, 0) when the number is not below the total.
  std::pair<int, int> SplitGlobalIndex(int runningNumber) const;

  int activeListType = 0;

 private:
  std::vector<std::unique_ptr<Stage>> stages_;
};
