// The comic in the built game folder: its description gives "Skip" (a button of id 1) and
// the points; every picture the comic names loads; the pictures it shows and the page
// starting at "Screen" lie in the window, the page is a whole window big. The comic is
// painted as the screen shows it at a few moments into comix-shots/ beside the test for a
// look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameFolder.h"
#include "PngFile.h"
#include "RectInside.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/screens/ComixWidget.h"
#include "game/screens/UIDescription.h"

namespace {

using Lumo::ComixWidget;
using Lumo::IntRect;
using Lumo::Testing::GameFolder;

// The initializer registers the environment before main runs the tests; GoogleTest owns the object
// and deletes it, so this pointer must not be used to free it.
const ::testing::Environment* const kGameFolder =
    ::testing::AddGlobalTestEnvironment(new Lumo::Testing::GameFolderEnvironment);

constexpr IntRect kWindow = DataTesting::kGameWindow;

// Lends the shared application's widget manager a blank window image for each test and takes it
// back afterwards, so that nothing of one test stays in the manager for the next.
class ComixDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
    window_.MakeBlank(kWindow.width, kWindow.height);
    manager().screenImage = &window_;
  }
  // GoogleTest calls this even after a fatal failure, and before the fixture's members are
  // destroyed. The manager therefore lets go of screen_ and window_ while both still exist.
  void TearDown() override {
    manager().DetachAllChildren(false, false);
    manager().screenImage = nullptr;
  }
  static Lumo::WidgetManager& manager() { return *GameFolder::Get().App().widgetManager; }
  void Shoot(const std::string& name) {
    for (Lumo::Widget* widget : manager().Children()) widget->Invalidate();
    manager().PaintScreen();
    const std::filesystem::path folder = ZENTARIA_COMIX_SHOTS;
    std::filesystem::create_directories(folder);
    Lumo::Testing::PngPicture picture{kWindow.width, kWindow.height, {}};
    const uint32_t* pixels = window_.AccessPixels();
    // Copies width times height pixels in one run, which relies on the rows of window_ following
    // each other without padding.
    picture.pixels.assign(pixels, pixels + kWindow.width * kWindow.height);
    EXPECT_TRUE(Lumo::Testing::WritePng((folder / (name + ".png")).string(), picture));
  }

  Lumo::MemoryImage window_;
  // Detached before it goes, whatever the test's end.
  std::unique_ptr<ComixWidget> screen_;
};

TEST_F(ComixDataTest, SkipCarriesId1AndEveryPointTheComicReadsIsThere) {
  ComixWidget screen(GameFolder::Get().Services());
  const Lumo::UIDescription_t& description = *screen.Description();
  ASSERT_TRUE(description.Problems().empty()) << description.Problems().front();
  for (int n = 1; n <= ComixWidget::kPictureCount; ++n) {
    EXPECT_NE(description.FindPoint("Comix" + std::to_string(n)), nullptr) << "Comix" << n;
  }
  const Lumo::IntPoint* screenPoint = description.FindPoint("Screen");
  ASSERT_NE(screenPoint, nullptr);
  // The size is written out, not worked out from the page constants, so a change of page size or
  // starting scale must be carried over here.
  EXPECT_TRUE(DataTesting::LiesInside(IntRect(screenPoint->x, screenPoint->y, 552, 414), kWindow))
      << "the page's start at 54 %";

  // The cast gives null for a missing widget as well as for one of another type, so the next line
  // catches both.
  const auto* skip = dynamic_cast<const Lumo::ButtonWidget*>(screen.SkipButton());
  ASSERT_NE(skip, nullptr);
  EXPECT_EQ(skip->id, ComixWidget::kSkipButtonId);
  EXPECT_TRUE(DataTesting::LiesInside(IntRect(skip->x, skip->y, skip->width, skip->height), kWindow));
}

TEST_F(ComixDataTest, EveryPictureTheComicNamesLoadsAndThoseItShowsLieInTheWindow) {
  // Held by the fixture and not by a local: a failed ASSERT leaves the test at once, and a local
  // would be destroyed while still attached to the manager.
  screen_ = std::make_unique<ComixWidget>(GameFolder::Get().Services());
  ComixWidget& screen = *screen_;
  screen.SetBounds(kWindow.x, kWindow.y, kWindow.width, kWindow.height);
  manager().AttachChild(&screen);
  screen.OnScreenShown();
  for (int index = 0; index < ComixWidget::kPictureCount; ++index) {
    const Lumo::AlphaStaticImage& picture = screen.Picture(index);
    const Lumo::MemoryImage* image = picture.Image();
    ASSERT_NE(image, nullptr) << "picture " << index;
    // The casts drop fractions, so a picture at x 12.9 is checked as if it stood at 12.
    EXPECT_TRUE(DataTesting::LiesInside(
        IntRect(static_cast<int>(picture.x), static_cast<int>(picture.y), image->PixelWidth(), image->PixelHeight()),
        kWindow))
        << picture.Name();
  }
  ASSERT_NE(screen.Page(), nullptr) << ComixWidget::kPageFile;
  EXPECT_EQ(screen.Page()->PixelWidth(), ComixWidget::kPageWidth);
  EXPECT_EQ(screen.Page()->PixelHeight(), ComixWidget::kPageHeight);

  // Update counts must ascend, because the comic only ticks forward: 150 ticks lead to the first
  // shot, 250 more to the second at 400. An entry out of order would get no ticks and show the
  // later state again.
  const struct {
    int update;
    const char* name;
  } moments[] = {{150, "1-backdrop"}, {400, "2-panel"}, {620, "3-page"}, {775, "5-zoom"}, {1000, "6-darkening"}};
  int update = 0;
  for (const auto& moment : moments) {
    for (; update < moment.update; ++update) screen.Tick();
    Shoot(moment.name);
  }
  screen.OnScreenHidden();
}

}  // namespace
