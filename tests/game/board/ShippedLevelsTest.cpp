// Every level of the shipped stage lists names a layout its game mode accepts: the modes
// refuse layouts that break their rules, and a refused level could not be played.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/app/StageList.h"
#include "game/board/Layout4Rivers.h"
#include "game/board/LayoutDifferentPair.h"
#include "game/board/LayoutLogicPair.h"
#include "game/board/LayoutMemory.h"
#include "game/board/LayoutOneColl.h"
#include "game/board/LayoutSwapColl.h"

namespace {

namespace fs = std::filesystem;

// The layout class the play screen picks for a game type.
std::unique_ptr<Lumo::Layout_t> LayoutForType(int type) {
  switch (type) {
    case 1:
      return std::make_unique<Lumo::LayoutSwapColl_t>();
    case 2:
      return std::make_unique<Lumo::LayoutOneColl_t>();
    case 3:
      return std::make_unique<Lumo::LayoutMemory_t>();
    case 4:
      return std::make_unique<Lumo::LayoutLogicPair_t>();
    case 5:
      return std::make_unique<Lumo::LayoutDifferentPair_t>();
    case 6:
      return std::make_unique<Lumo::Layout4Rivers_t>();
    default:
      return std::make_unique<Lumo::Layout_t>();
  }
}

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
        const auto layout = LayoutForType(level.type);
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

}  // namespace
