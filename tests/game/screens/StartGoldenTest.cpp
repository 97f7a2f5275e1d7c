// The tip bubble drawn with the game's own pictures, once per quarter of the window, its
// tail pointing at the point it explains.
#include <gtest/gtest.h>

#include "GameFolder.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/screens/TipWidget.h"
#include "tests/support/GoldenPicture.h"

namespace {

using Lumo::IntRect;
using Lumo::Testing::GameFolder;

TEST(StartGoldenTest, TheTipBubbleInEachQuarterPointsItsTailAtThePoint) {
  ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
  Lumo::WidgetManager& manager = *GameFolder::Get().App().widgetManager;
  Lumo::MemoryImage screen;
  screen.MakeBlank(1024, 768);
  manager.screenImage = &screen;
  const struct {
    const char* name;
    int x, y;
  } quarters[] = {{"tip_upper_left.png", 300, 200},
                  {"tip_upper_right.png", 724, 200},
                  {"tip_lower_left.png", 300, 568},
                  {"tip_lower_right.png", 724, 568}};
  for (const auto& quarter : quarters) {
    Lumo::TipWidget tip(L"Stuck? The hint button shows a pair you can remove.", GameFolder::Get().Services());
    tip.soundOnPlacing = false;
    tip.PlaceNear(quarter.x, quarter.y);
    manager.AttachChild(&tip);
    std::fill(screen.AccessPixels(), screen.AccessPixels() + 1024 * 768, 0xFF203050u);
    screen.MarkPixelsChanged();
    tip.Invalidate();
    manager.PaintScreen();
    // The bubble with room for its tail, and a white dot on the point it explains.
    const IntRect part(tip.x - 60, tip.y - 60, tip.width + 120, tip.height + 120);
    Lumo::Testing::PngPicture picture{part.width, part.height, {}};
    const uint32_t* pixels = screen.AccessPixels();
    for (int y = part.y; y < part.y + part.height; ++y) {
      for (int x = part.x; x < part.x + part.width; ++x) {
        const bool point = std::abs(x - quarter.x) <= 1 && std::abs(y - quarter.y) <= 1;
        picture.pixels.push_back(point ? 0xFFFFFFFFu : pixels[y * 1024 + x] | 0xFF000000u);
      }
    }
    Lumo::Testing::ExpectMatchesGolden(std::string(LUMO_SCREENS_GOLDEN_DIR) + "/" + quarter.name, picture);
    manager.DetachChild(&tip);
  }
  manager.screenImage = nullptr;
}

}  // namespace
