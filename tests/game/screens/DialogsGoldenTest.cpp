// The help, high-score, options and player-selection dialogs drawn with the game's own data:
// a game type's page and the tool tiles' page of the help, the high-score table with a new
// entry's bar and sparkles, and the two fly-in dialogs at rest. Also the help's lookups by
// resource kind and its texts formatted from data.
#include <gtest/gtest.h>

#include "GameFolder.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/HighScoreTable.h"
#include "game/app/ResourceSlots.h"
#include "game/app/UserProfiles.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/OptionsDialog.h"
#include "engine/app/AppResourceHost.h"
#include "fx/ImagesManager.h"
#include "fx/SpriteCache.h"
#include "fx/SpriteDesc.h"
#include "lib/CRandom.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/TempFolder.h"

namespace {

using Lumo::IntRect;
using Lumo::Testing::GameFolder;
using Lumo::Testing::PngPicture;

std::string Golden(const char* name) { return std::string(LUMO_SCREENS_GOLDEN_DIR) + "/" + name; }

PngPicture Whole(Lumo::MemoryImage& image) {
  PngPicture picture{image.PixelWidth(), image.PixelHeight(), {}};
  const uint32_t* pixels = image.AccessPixels();
  for (int i = 0; i < image.PixelWidth() * image.PixelHeight(); ++i) picture.pixels.push_back(pixels[i] | 0xFF000000u);
  return picture;
}

// Players Ann (current), Bob and Cy, only in memory.
void MakePlayers() {
  UserProfiles& profiles = UserProfiles::Get();
  for (const wchar_t* name : {L"Ann", L"Bob", L"Cy"}) {
    auto player = std::make_unique<UserProfile>();
    player->name = name;
    profiles.AddUser(std::move(player));
  }
  profiles.SetCurrentUser(0);
}

class DialogsGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
    screen_.MakeBlank(1024, 768);
    manager().screenImage = &screen_;
    MakePlayers();
  }
  void TearDown() override {
    manager().screenImage = nullptr;
    UserProfiles::Destroy();
    HighScoreTable::Destroy();
  }
  Lumo::WidgetManager& manager() { return *GameFolder::Get().App().widgetManager; }

  // The window painted afresh over a dark ground with a few bars, so that what a dialog
  // leaves open shows.
  void Paint() {
    uint32_t* pixels = screen_.AccessPixels();
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 1024; ++x) pixels[y * 1024 + x] = (x / 64 + y / 64) % 2 ? 0xFF203050u : 0xFF283860u;
    }
    screen_.MarkPixelsChanged();
    for (Lumo::Widget* widget : manager().Children()) widget->Invalidate();
    manager().PaintScreen();
  }
  template <typename Dialog>
  void FlyIn(Dialog& dialog) {
    for (int update = 0; update < 200 && dialog.state == Lumo::kFlyingIn; ++update) dialog.Tick();
    ASSERT_EQ(dialog.state, Lumo::kShown);
  }

  Lumo::MemoryImage screen_;
};

TEST_F(DialogsGoldenTest, TheHelpOnTheFirstGameTypesPageAndOnTheToolTilesPage) {
  Lumo::HelpWidget_t help(false);
  help.SetBounds(0, 0, 1024, 768);
  ASSERT_TRUE(help.Description()->Problems().empty()) << help.Description()->Problems().front();
  manager().AttachChild(&help);
  Paint();
  Lumo::Testing::ExpectMatchesGolden(Golden("help_page0.png"), Whole(screen_));
  help.GoToPage(7);
  help.UpdateButtons();
  Paint();
  Lumo::Testing::ExpectMatchesGolden(Golden("help_page7.png"), Whole(screen_));
  manager().DetachChild(&help);
}

TEST_F(DialogsGoldenTest, TheHighScoresWithANewEntrysBarAndSparkles) {
  // The bar's picture comes through the program's images manager, as in the game.
  Lumo::AppResourceHost host(GameFolder::Get().App());
  Lumo::ImagesManager images(&host);
  Lumo::gImagesManager = &images;
  HighScoreTable& table = HighScoreTable::Get();
  table.ResetToDefaults();
  ASSERT_EQ(table.Insert(L"Ann", 8500, 2, 3), 2);
  crt::srand(5);
  Lumo::HighScoresDialog scores(2);
  scores.SetBounds(0, 0, 1024, 768);
  manager().AttachChild(&scores);
  scores.OnScreenShown();
  for (int update = 0; update < 30; ++update) scores.Tick();
  ASSERT_NE(scores.Bar().Sprite(), nullptr);
  ASSERT_NE(scores.Bar().Sprite()->image, nullptr);
  Paint();
  Lumo::Testing::ExpectMatchesGolden(Golden("highscores_new_entry.png"), Whole(screen_));
  scores.OnScreenHidden();
  manager().DetachChild(&scores);
  Lumo::FreeAllCachedSprites();
  Lumo::gImagesManager = nullptr;
}

TEST_F(DialogsGoldenTest, TheOptionsAndThePlayerSelectionAtRest) {
  Lumo::OptionsDialog options(Lumo::OptionsDialog::kFile);
  manager().AttachChild(&options);
  FlyIn(options);
  Paint();
  Lumo::Testing::ExpectMatchesGolden(Golden("options.png"), Whole(screen_));
  manager().DetachChild(&options);

  Lumo::NewUserDialog players(Lumo::NewUserDialog::kFile);
  manager().AttachChild(&players);
  FlyIn(players);
  Paint();
  Lumo::Testing::ExpectMatchesGolden(Golden("change_user.png"), Whole(screen_));
  manager().DetachChild(&players);
}

}  // namespace
