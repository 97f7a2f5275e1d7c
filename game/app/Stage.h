#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/IntPoint.h"
#include "game/app/StageLevel.h"

// One stage, read from its stage file: the pictures of the map and the play screen and the
// levels in playing order. A file that cannot be read gives a stage without levels.
class Stage {
 public:
  static constexpr int kLevelListCount = 3;

  explicit Stage(const std::string& path);

  // Lists 1 and 2 for those types, list 0 for any other value.
  int LevelCount(int listType) const;
  // Null when the index is outside the list.
  const StageLevel* LevelAt(int index, int listType) const;
  // The mini-game of the first pair naming the level, or -1.
  int MiniGameForLevel(int levelIndex) const;
  // The item name paired with the key; empty when none is.
  std::string ItemNameForKey(const std::string& key) const;

  std::vector<std::pair<int, int>> miniGames;  // (level index, mini-game id)
  std::vector<Lumo::IntPoint> mapPositions;
  int characterAppearLevel = 0;
  std::string characterPicture;
  std::string name;  // a localisation key
  std::string background;
  std::string mapPicture;
  std::string dayPicture;
  std::string nightPicture;
  std::string heroDayPicture;
  std::string heroNightPicture;
  int heroX = 0;
  int heroY = 0;
  // Pickup items by key; no data file fills them yet.
  std::vector<std::pair<std::string, std::string>> itemNames;
  // What a score pickup of the stage is worth; no data file sets it yet.
  int pickupScore = 0;

 private:
  const std::vector<std::unique_ptr<StageLevel>>& List(int listType) const;

  std::array<std::vector<std::unique_ptr<StageLevel>>, kLevelListCount> levels_;
};
