// The help, high-score, options and player-selection dialogs drawn with the game's own data:
// a game type's page and the tool tiles' page of the help, the high-score table with a new
// entry's bar and sparkles, and the two fly-in dialogs at rest. Also the help's lookups by
// resource kind and its texts formatted from data.
#include <gtest/gtest.h>

#include <functional>

#include "GameFolder.h"
#include "engine/app/AppResourceHost.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/ImagesManager.h"
#include "fx/SpriteCache.h"
#include "fx/SpriteDesc.h"
#include "game/app/HighScoreTable.h"
#include "game/app/ResourceSlots.h"
#include "game/app/UserProfiles.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/OptionsDialog.h"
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
void MakePlayers(UserProfiles& profiles) {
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
    MakePlayers(GameFolder::Get().Services().profiles);
  }
  void TearDown() override {
    manager().screenImage = nullptr;
    GameFolder::Get().Services().profiles = UserProfiles(GameFolder::Get().App().Hosts());
    GameFolder::Get().Services().highScores =
        HighScoreTable(GameFolder::Get().App().Hosts(), GameFolder::Get().Services().strings);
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
  Lumo::HelpWidget_t help(false, GameFolder::Get().Services());
  help.SetBounds(112, 84, 800, 600);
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
  GameFolder::Get().App().Hosts().UseSpriteImages(&images);
  HighScoreTable& table = GameFolder::Get().Services().highScores;
  table.ResetToDefaults();
  ASSERT_EQ(table.Insert(L"Ann", 8500, 2, 3), 2);
  crt::srand(5);
  Lumo::HighScoresDialog scores(2, GameFolder::Get().Services());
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
  GameFolder::Get().App().Hosts().UseSpriteImages(nullptr);
}

TEST_F(DialogsGoldenTest, TheOptionsAndThePlayerSelectionAtRest) {
  Lumo::OptionsDialog options(Lumo::OptionsDialog::kFile, GameFolder::Get().Services());
  manager().AttachChild(&options);
  FlyIn(options);
  Paint();
  Lumo::Testing::ExpectMatchesGolden(Golden("options.png"), Whole(screen_));
  manager().DetachChild(&options);

  Lumo::NewUserDialog players(Lumo::NewUserDialog::kFile, GameFolder::Get().Services());
  manager().AttachChild(&players);
  FlyIn(players);
  Paint();
  Lumo::Testing::ExpectMatchesGolden(Golden("change_user.png"), Whole(screen_));
  manager().DetachChild(&players);
}

// Help lines whose keys are missing from the string table show the key itself, so the keys
// here are the formats: "%s" takes the player's name, "%d" has no number to take and shows
// as written. Fonts and pictures resolve only by a resource of their own kind.
TEST_F(DialogsGoldenTest, HelpTextsFormatThePlayersNameAndShowOtherFormatsAsWritten) {
  const TempFolder folder;
  folder.Write("help.txt",
               "[Main]\r\nPagesCount=1\r\n[Page0]\r\n"
               "Text0=10,10,300,30,Hello %s!,FFFFFFFF,2\r\n"
               "Text1=10,50,300,30,Score %d,FFFFFFFF,2,IMAGE_HELP_BACK\r\n"
               "Text2=10,90,300,30,Title,FFFFFFFF,2,FONT_DEFAULTBOLD\r\n"
               "Image0=0,0,IMAGE_PARTICLES\r\nImage1=0,0,FONT_DEFAULT\r\n");
  Lumo::HelpPages_t pages(GameFolder::Get().Services());
  pages.Load(folder / "help.txt");
  ASSERT_EQ(pages.PageCount(), 1);
  const Lumo::HelpPages_t::Page& page = *pages.PageAt(0);
  EXPECT_EQ(page.texts[1].font, nullptr) << "a picture is no font";
  EXPECT_EQ(page.texts[2].font, ResourceFontFromId(ResourceId::FONT_DEFAULTBOLD));
  EXPECT_EQ(page.pictures[0]->Image(), ResourceImageFromId(ResourceId::IMAGE_PARTICLES));
  EXPECT_EQ(page.pictures[1]->Image(), nullptr) << "a font is no picture, nor a file";

  const auto draw = [](const std::function<void(Lumo::Graphics&)>& paint) {
    Lumo::MemoryImage image;
    image.MakeBlank(320, 130);
    Lumo::Graphics graphics(&image);
    paint(graphics);
    return Whole(image).pixels;
  };
  const auto drawn = draw([&pages](Lumo::Graphics& graphics) { pages.Paint(graphics); });
  const auto expected = draw([](Lumo::Graphics& graphics) {
    graphics.SetPaintColor(Lumo::RgbaColor(255, 255, 255, 255));
    graphics.UseFont(ResourceFontFromId(ResourceId::FONT_DEFAULT));
    graphics.PaintWrappedText(IntRect(10, 10, 300, 30), L"Hello Ann!", -1, 2, nullptr, -1, nullptr);
    graphics.PaintWrappedText(IntRect(10, 50, 300, 30), L"Score %d", -1, 2, nullptr, -1, nullptr);
    graphics.UseFont(ResourceFontFromId(ResourceId::FONT_DEFAULTBOLD));
    graphics.PaintWrappedText(IntRect(10, 90, 300, 30), L"Title", -1, 2, nullptr, -1, nullptr);
    graphics.PaintImage(*ResourceImageFromId(ResourceId::IMAGE_PARTICLES), 0, 0);
  });
  EXPECT_TRUE(drawn == expected);
}

}  // namespace
