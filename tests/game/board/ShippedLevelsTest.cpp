// Every level of the shipped stage lists names a layout its game mode accepts: the modes
// refuse layouts that break their rules, and a refused level could not be played. The tool
// tiles lie where players meet them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/app/StageList.h"
#include "game/board/LayoutFile.h"
#include "game/board/LayoutForGameType.h"
#include "game/board/TileCell.h"

namespace {

namespace fs = std::filesystem;

TEST(ShippedLevelsTest, EveryLevelsLayoutIsAcceptedByItsGameMode) {
  const fs::path start = fs::current_path();
  fs::current_path(ZENTARIA_ASSETS);
  int levels = 0;
  for (const char* listFile : {"stages/stages.txt", "stages/stagessimple.txt"}) {
    const StageList stages(listFile);
    for (int s = 0; s < stages.StageCount(); ++s) {
      const Stage& stage = *stages.StageAt(s);
      for (int l = 0; l < stage.LevelCount(0); ++l) {
        const StageLevel& level = *stage.LevelAt(l, 0);
        const auto layout = Lumo::MakeLayoutForGameType(level.type);
        EXPECT_TRUE(layout->Load(level.layout))
            << listFile << " stage " << s + 1 << " level " << l + 1 << " (" << level.layout << ", mode " << level.type
            << "): " << layout->LastLoadError();
        ++levels;
      }
    }
  }
  fs::current_path(start);
  EXPECT_GT(levels, 0);
}

// The tool types a level's layout places.
std::set<int> ToolsOf(const StageLevel& level) {
  LayoutFile file;
  std::string error;
  EXPECT_TRUE(ReadLayoutFile("Layouts/" + level.layout, file, error)) << level.layout << ": " << error;
  std::set<int> tools;
  for (const LayoutTileLine& tile : file.tiles) {
    const int type = tile.typePlusOne - 1;
    if (type == TileType::kSwapTool || type == TileType::kChangeTool || type == TileType::kGatherTool ||
        type == TileType::kInstantTool) {
      tools.insert(type);
    }
  }
  return tools;
}

// A new player meets the tools in the adventure's first stage, by its second level; every
// kind lies in at least two levels' layouts; and no adventure level with tools is the first
// of its game type, whose help page it would take the place of.
TEST(ShippedLevelsTest, ToolTilesAreMetEarlyEachKindTwiceAndLeaveTheGameTypesHelpPages) {
  const fs::path start = fs::current_path();
  fs::current_path(ZENTARIA_ASSETS);
  std::map<int, int> levelsWithTool;
  int firstToolLevel = -1;
  std::set<int> typesMet;
  const StageList adventure("stages/stages.txt");
  int running = 0;
  for (int s = 0; s < adventure.StageCount(); ++s) {
    const Stage& stage = *adventure.StageAt(s);
    for (int l = 0; l < stage.LevelCount(0); ++l, ++running) {
      const StageLevel& level = *stage.LevelAt(l, 0);
      const std::set<int> tools = ToolsOf(level);
      for (const int tool : tools) ++levelsWithTool[tool];
      if (!tools.empty()) {
        if (firstToolLevel < 0) firstToolLevel = running;
        EXPECT_TRUE(typesMet.contains(level.type))
            << "stage " << s + 1 << " level " << l + 1 << " is the first of game type " << level.type;
      }
      typesMet.insert(level.type);
    }
  }
  EXPECT_GE(firstToolLevel, 0);
  EXPECT_LE(firstToolLevel, 1) << "met by the first stage's second level";
  const StageList simple("stages/stagessimple.txt");
  for (int s = 0; s < simple.StageCount(); ++s) {
    for (int l = 0; l < simple.StageAt(s)->LevelCount(0); ++l) {
      for (const int tool : ToolsOf(*simple.StageAt(s)->LevelAt(l, 0))) ++levelsWithTool[tool];
    }
  }
  for (const int tool : {TileType::kSwapTool, TileType::kChangeTool, TileType::kGatherTool, TileType::kInstantTool}) {
    EXPECT_GE(levelsWithTool[tool], 2) << "tool type " << tool;
  }
  fs::current_path(start);
}

}  // namespace
