// Every level of the shipped stage lists names a layout its game mode accepts: the modes
// refuse layouts that break their rules, and a refused level could not be played.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/app/StageList.h"
#include "game/board/LayoutForGameType.h"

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

}  // namespace
