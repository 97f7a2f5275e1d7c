// The simple-mode browser drawn with the game's own data: the first level button, checked,
// around the preview of the first simple level's tiles in the classic tileset, and the
// previews of every tileset the player can choose.
#include <gtest/gtest.h>

#include <memory>

#include "GameFolder.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/StageList.h"
#include "game/app/TilesetList.h"
#include "game/app/UserProfiles.h"
#include "game/main/LayoutPreviewPainter.h"
#include "game/screens/RadioButton.h"
#include "game/screens/SimpleWidget.h"
#include "game/screens/UIDescription.h"
#include "tests/support/GoldenPicture.h"

namespace {

using Lumo::IntRect;
using Lumo::Testing::GameFolder;
using Lumo::Testing::PngPicture;

// Shows the simple-mode browser with the game's own stages, strings and tilesets and judges its
// level previews in two ways. One test paints the whole screen and compares the rectangle of the
// first level button with a stored picture. The other selects the tilesets in turn and counts
// bright pixels in the previews, which needs no stored picture per tileset. Both set up a player
// in simple mode with records for levels 0 and 1 before the browser is shown, because its buttons
// follow those records.
std::string Golden(const char* name) { return std::string(LUMO_SCREENS_GOLDEN_DIR) + "/" + name; }

PngPicture Cut(Lumo::MemoryImage& image, const IntRect& part) {
  PngPicture picture{part.width, part.height, {}};
  const uint32_t* pixels = image.AccessPixels();
  for (int y = part.y; y < part.y + part.height; ++y) {
    // The row length is fixed at 1024, so this fits only images as wide as the full screen. Alpha
    // is forced to opaque for the comparison.
    for (int x = part.x; x < part.x + part.width; ++x) picture.pixels.push_back(pixels[y * 1024 + x] | 0xFF000000u);
  }
  return picture;
}

TEST(SimpleWidgetGoldenTest, TheFirstLevelButtonFramesThePreviewOfItsTiles) {
  ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
  Lumo::WidgetManager& manager = *GameFolder::Get().App().widgetManager;
  Lumo::Testing::FakeGameContext game(GameFolder::Get().App(), &GameFolder::Get().Styles());
  game.strings.Load("termins.txt");
  const StageList stages("stages/stagessimple.txt");
  // The records below name levels 0 and 1, so the list has to hold at least two.
  ASSERT_GE(stages.TotalLevels(), 2);
  game.stageList = &stages;
  TilesetList tilesets(game);
  tilesets.Load("tilesets/tilesets.set");
  tilesets.LoadImages();
  UserProfiles& profiles = game.profiles;
  auto player = std::make_unique<UserProfile>();
  player->name = L"Ann";
  profiles.AddUser(std::move(player));
  profiles.SetCurrentMode(UserProfile::kSimpleMode);
  // A record starts with the level, its best time in hundredths of a second and its best score.
  // Level 0 counts as played, level 1 does not.
  profiles.CurrentProgress()->levelRecords = {{0, 6150, 12345, false}, {1, 0, 0, false}};

  Lumo::MemoryImage screen;
  screen.MakeBlank(1024, 768);
  manager.screenImage = &screen;
  {
    // The inner block ends the browser while the tilesets, the game context and the image it uses
    // still exist.
    Lumo::SimpleWidget_t browser(tilesets, std::make_unique<Lumo::LayoutPreviewPainter>(&tilesets, game),
                                 &GameFolder::Get().App().Images(), game.Services());
    ASSERT_TRUE(browser.Description()->Problems().empty()) << browser.Description()->Problems().front();
    browser.SetBounds(0, 0, 1024, 768);
    manager.AttachChild(&browser);
    browser.OnScreenShown();
    browser.Invalidate();
    manager.PaintScreen();
    const Lumo::RadioButton& first = *browser.LevelButton(0);
    // The stored picture shows a checked button, so a failure here points at the choice of level
    // and not at the drawing.
    ASSERT_TRUE(first.checked);
    Lumo::Testing::ExpectMatchesGolden(Golden("simple_level_slot.png"),
                                       Cut(screen, IntRect(first.x, first.y, first.width, first.height)));
    browser.OnScreenHidden();
    manager.DetachChild(&browser);
  }
  // The manager belongs to the shared game folder and outlives the local image, so the pointer is
  // cleared before the image goes.
  manager.screenImage = nullptr;
}

// A player who chose another tileset comes back to previews drawn in it: every tileset holds
// the preview picture, so no preview of an enabled level stays empty.
TEST(SimpleWidgetGoldenTest, ThePreviewsShowTheTilesInEveryTileset) {
  ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
  Lumo::Testing::FakeGameContext game(GameFolder::Get().App(), &GameFolder::Get().Styles());
  game.strings.Load("termins.txt");
  const StageList stages("stages/stagessimple.txt");
  game.stageList = &stages;
  TilesetList tilesets(game);
  tilesets.Load("tilesets/tilesets.set");
  tilesets.LoadImages();
  // With a single tileset the loop would not show that a changed choice still gets its previews.
  ASSERT_GE(tilesets.Count(), 2);
  UserProfiles& profiles = game.profiles;
  auto player = std::make_unique<UserProfile>();
  player->name = L"Ann";
  profiles.AddUser(std::move(player));
  profiles.SetCurrentMode(UserProfile::kSimpleMode);
  profiles.CurrentProgress()->levelRecords = {{0, 0, 0, false}, {1, 0, 0, false}};
  for (int t = 0; t < tilesets.Count(); ++t) {
    SCOPED_TRACE("tileset " + std::to_string(t));
    // Selected before the browser is shown, since the previews are drawn then and keep the tiles
    // they were drawn with.
    tilesets.Select(t);
    Lumo::SimpleWidget_t browser(tilesets, std::make_unique<Lumo::LayoutPreviewPainter>(&tilesets, game),
                                 &GameFolder::Get().App().Images(), game.Services());
    browser.OnScreenShown();
    for (int slot = 0; slot < 2; ++slot) {
      Lumo::MemoryImage& preview = *browser.Preview(slot);
      const uint32_t* pixels = preview.AccessPixels();
      int lit = 0;
      for (int i = 0; i < preview.PixelWidth() * preview.PixelHeight(); ++i) {
        const uint32_t pixel = pixels[i];
        // Counts a pixel whose alpha is above 128 and whose red, green and blue add up to more
        // than 384. For example 200 + 190 + 150 = 540 counts, while 120 + 120 + 120 = 360 does
        // not.
        lit += (pixel >> 24) > 0x80u && ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) > 3 * 0x80u;
      }
      EXPECT_GT(lit, 1000) << "slot " << slot << ": the tiles' ivory faces show";
    }
    browser.OnScreenHidden();
  }
}

}  // namespace
