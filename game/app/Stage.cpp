#include "game/app/Stage.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/DataCoordinate.h"
#include "engine/base/TextConversion.h"
#include "game/app/IniLookup.h"
#include "lib/IniFile.h"
#include "lib/StrUtils.h"

namespace {

// "a,b;c,d;..." as pairs; a piece that is not two numbers keeps 0 for what is missing, so
// the pieces after it keep their places.
std::vector<std::pair<int, int>> ReadNumberPairs(const std::string& text) {
  std::vector<std::string> pieces;
  SplitTrimmed(text.c_str(), ';', pieces);
  std::vector<std::pair<int, int>> pairs;
  for (const std::string& piece : pieces) {
    int first = 0;
    int second = 0;
    std::sscanf(piece.c_str(), "%d,%d", &first, &second);
    pairs.emplace_back(first, second);
  }
  return pairs;
}

// Level numbers count from 1 in the file. One outside 0 .. this (no stage has so many
// levels) counts as 0, as a number that does not read, so 1 can be taken from it.
constexpr int kLargestLevelNumber = 100000;

int LevelNumber(int number) { return number >= 0 && number <= kLargestLevelNumber ? number : 0; }

// A level lasts at most a day, so its time in updates fits an int.
constexpr int kLongestLevelMinutes = 24 * 60;
// Pickups of each kind: at most one for each of a layout's places.
constexpr int kMostPickups = 500;

}  // namespace

Stage::Stage(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  if (file.SectionCount() == 0) return;

  const IniSection& main = FindIniSection(file, "Main");
  name = IniText(main, "Name");
  background = IniText(main, "Back");
  characterPicture = IniText(main, "Pers");
  characterAppearLevel = LevelNumber(main.GetInt("PersAppear", 1)) - 1;
  for (const auto& [level, id] : ReadNumberPairs(IniText(main, "Games"))) {
    miniGames.emplace_back(LevelNumber(level) - 1, id);
  }
  for (const auto& [x, y] : ReadNumberPairs(IniText(main, "MapPos"))) {
    mapPositions.push_back({Lumo::DataCoordinate(x), Lumo::DataCoordinate(y)});
  }
  dayPicture = IniText(main, "Day");
  nightPicture = IniText(main, "Night");
  heroDayPicture = IniText(main, "HeroDay");
  heroNightPicture = IniText(main, "HeroNight");
  mapPicture = IniText(main, "MapImage");
  heroX = main.GetInt("HeroX", 0);
  heroY = main.GetInt("HeroY", 0);

  // A level's map position is the entry at its section's place among all sections.
  std::size_t sectionIndex = 0;
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section, ++sectionIndex) {
    if (section->first.find("Level") == std::string::npos) continue;
    const IniSection& values = section->second;
    auto level = std::make_unique<StageLevel>();
    if (sectionIndex < mapPositions.size()) {
      level->mapX = mapPositions[sectionIndex].x;
      level->mapY = mapPositions[sectionIndex].y;
    }
    level->name = Lumo::TrimWhitespace(IniText(values, "Name"));
    level->layout = IniText(values, "Layout");
    level->clothesCount = std::clamp(values.GetInt("ClothesCount", 3), 0, kMostPickups);
    level->bonusCount = std::clamp(values.GetInt("BonusCount", 5), 0, kMostPickups);
    level->timeMinutes = std::clamp(values.GetInt("Time", 20), 0, kLongestLevelMinutes);
    level->type = values.GetInt("Type", 0);
    levels_[0].push_back(std::move(level));
  }
}

const std::vector<std::unique_ptr<StageLevel>>& Stage::List(int listType) const {
  return levels_[listType == 1 || listType == 2 ? listType : 0];
}

int Stage::LevelCount(int listType) const { return static_cast<int>(List(listType).size()); }

const StageLevel* Stage::LevelAt(int index, int listType) const {
  const auto& list = List(listType);
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

int Stage::MiniGameForLevel(int levelIndex) const {
  for (const auto& [level, id] : miniGames) {
    if (level == levelIndex) return id;
  }
  return -1;
}

std::string Stage::ItemNameForKey(const std::string& key) const {
  for (const auto& [itemKey, itemName] : itemNames) {
    if (itemKey == key) return itemName;
  }
  return {};
}
