// The comic screen update by update: the step of every update through a run, "Skip" and its
// darkening, where the page starts and how large, a second showing, and bad or missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/Widget.h"
#include "game/app/Transition.h"
#include "game/screens/ComixWidget.h"

namespace {

using Lumo::ComixWidget;

// Drives the comic screen by counted updates and checks its step, its fades and the pixels it
// paints. The fixture writes a small UI file and single-coloured pictures, and a shown screen is
// then advanced with Tick, which alone moves time on, so update numbers are exact. Painting goes
// into a memory image of the window's size, where single pixels tell which picture lies on top.
// The end of a run is seen as an entry in the fixture's list of transitions, which persists
// between screens within one test.
constexpr uint32_t kBlack = 0xFF000000u;
// Picture 3 is red, picture 4 green and the page blue, so the colour of a probe names what was
// painted there.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// Pictures 3 and 4 (the two the comic shows) stand at "Comix4" and "Comix5"; the page starts
// at "Screen".
constexpr const char* kComix =
    "[Comix1]\nType=Point\nX=1\nY=1\n[Comix2]\nType=Point\nX=2\nY=2\n[Comix3]\nType=Point\nX=3\nY=3\n"
    "[Comix4]\nType=Point\nX=10\nY=10\n[Comix5]\nType=Point\nX=40\nY=10\n"
    "[Screen]\nType=Point\nX=200\nY=150\n"
    "[Skip]\nType=Button\nID=1\nPosition=900,700,100,40\n";

class ComixWidgetTest : public Lumo::Testing::ScreensTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the files below are written through the fixture it
    // prepares.
    ScreensTest::SetUp();
    WriteText("UI/comix.txt", kComix);
    for (const char* name : {"images/comix/back1", "images/loc/comix1", "images/loc/comix2"}) {
      WritePicture(std::string(name) + ".png", 4, 4, kBlue);
    }
    // At 8 x 8 the two shown pictures cover x 10 to 17 and 40 to 47, both with y 10 to 17. The
    // probes at (12, 12) and (42, 12) fall inside them.
    WritePicture("images/comix/back2.png", 8, 8, kRed);
    WritePicture("images/loc/comix3.png", 8, 8, kGreen);
    // The page has the window's size, so zoom 1 fills the window exactly.
    WritePicture("images/comix/image.png", 1024, 768, kBlue);
    target_.MakeBlank(1024, 768);
  }
  static void Run(ComixWidget& screen, int updates) {
    for (int n = 0; n < updates; ++n) screen.Tick();
  }
  // The screen painted on a 1024 x 768 window as the widget manager paints in software, with
  // the quick stretch (the one that tints).
  const uint32_t* Painted(ComixWidget& screen) {
    Lumo::Graphics graphics(&target_);
    graphics.SetQuickStretch(true);
    screen.Paint(graphics);
    // The pointer leads into the shared target, which is not cleared between paints: a later call
    // changes what an earlier pointer shows, so probe before painting again.
    return target_.AccessPixels();
  }
  static uint32_t At(const uint32_t* pixels, int x, int y) { return pixels[y * 1024 + x]; }
  // The colour, give or take the blender's rounding.
  static bool Near(uint32_t pixel, uint32_t colour) {
    // Channels are compared one by one as signed numbers, so a small difference in one cannot
    // borrow from its neighbour.
    for (const int shift : {0, 8, 16, 24}) {
      const int difference = static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF);
      if (difference < -3 || difference > 3) return false;
    }
    return true;
  }
  // Drawn half as bright: a channel between 120 and 135.
  static bool IsHalfRed(uint32_t pixel) {
    const uint32_t red = (pixel >> 16) & 0xFF;
    // Green and blue must be exactly 0, which rules out any trace of the page or of picture 4.
    return (pixel >> 24) == 0xFF && red >= 120 && red <= 135 && (pixel & 0xFFFF) == 0;
  }
  std::unique_ptr<ComixWidget> ShownScreen() {
    auto screen = std::make_unique<ComixWidget>(Services());
    screen->SetBounds(0, 0, 1024, 768);
    // Showing the screen starts the run at step 1; updates are counted from here.
    screen->OnScreenShown();
    return screen;
  }

  Lumo::MemoryImage target_;
};

// The fades step by 2.55 and reach 255 on their 100th update. The zoom steps by
// (1 - 0.54) / 150 in floats, which falls a hair short: 0.54 plus 150 steps is still below 1,
// so it arrives on its 151st update (worked out apart in single-precision arithmetic).
// Step 1: picture 3 opaque at update 100, held 100 -> step 2 after update 199.
// Step 2: picture 4 from update 200, opaque at 299, held 200 -> step 3 after 498.
// Step 3: the page from update 499, opaque at 598, held 100 -> step 4 after 697.
// Step 4: one update, 698. Step 5: the zoom from 699, whole at 849, held 100 -> step 6
// after 948. Step 6: black after 128 updates, on update 1076, and the map.
TEST_F(ComixWidgetTest, EachUpdateOfARunIsInItsStepAndTheLastLeadsToTheMap) {
  // Pairs of an update count since the showing and the step expected after it. They sit on both
  // sides of the changes: 198 is still step 1, 199 is already step 2.
  const std::vector<std::pair<int, int>> stepAfter = {
      {0, 1},   {1, 1},   {198, 1}, {199, 2}, {200, 2}, {497, 2}, {498, 3},  {499, 3},
      {696, 3}, {697, 4}, {698, 5}, {847, 5}, {947, 5}, {948, 6}, {1075, 6}, {1076, 6},
  };
  auto screen = ShownScreen();
  int update = 0;
  for (const auto& [after, step] : stepAfter) {
    // The counts are totals, so only the difference to the previous row is run, for example 497 -
    // 200 = 297.
    Run(*screen, after - update);
    update = after;
    EXPECT_EQ(screen->Step(), step) << "after update " << after;
    if (after < 1076) {
      EXPECT_TRUE(game_->transitions.empty()) << "after update " << after;
    }
  }
  EXPECT_EQ(game_->transitions, std::vector<int>{Lumo::Transition::kComicToMap});
  // The darkening adds 2 per update and stops at 255: 127 updates give 254, and the 128th would
  // give 256.
  EXPECT_EQ(screen->FinalFade(), 255.0f);
  Run(*screen, 3);
  EXPECT_EQ(game_->transitions.size(), 1u) << "the map is asked for once";
}

TEST_F(ComixWidgetTest, TheFadesAndTheZoomMoveInTheirSteps) {
  auto screen = ShownScreen();
  // After 99 steps the fade is at about 252.45, just short of opaque.
  Run(*screen, 99);
  EXPECT_FALSE(screen->Picture(3).alpha == 255.0f);
  // Compared exactly, so the fade must end on 255 itself and not on a rounded sum near it.
  Run(*screen, 1);
  EXPECT_EQ(screen->Picture(3).alpha, 255.0f) << "update 100";
  EXPECT_EQ(screen->Picture(4).alpha, 0.0f);
  Run(*screen, 498 - 100);
  EXPECT_EQ(screen->Picture(4).alpha, 255.0f);
  EXPECT_EQ(screen->PageFade().value, 0.0f) << "the page waits for step 3";
  Run(*screen, 598 - 498);
  EXPECT_EQ(screen->PageFade().value, 255.0f) << "update 598";
  Run(*screen, 698 - 598);
  // Update 698 only starts the zoom; its first movement comes with update 699.
  EXPECT_EQ(screen->Zoom().value, ComixWidget::kStartZoom) << "step 4 sets the zoom going";
  EXPECT_EQ(screen->PageX().value, 200.0f);
  Run(*screen, 75);
  // 75 of 150 steps add half of 0.46 to 0.54, which is 0.77. The page's corner has then gone half
  // the way from (200, 150) to (0, 0).
  EXPECT_NEAR(screen->Zoom().value, 0.77f, 0.001f) << "half-way";
  EXPECT_NEAR(screen->PageX().value, 100.0f, 0.01f);
  EXPECT_NEAR(screen->PageY().value, 75.0f, 0.01f);
  // 75 + 76 makes 151 updates, the one on which the zoom arrives.
  Run(*screen, 76);
  EXPECT_EQ(screen->Zoom().value, 1.0f);
  EXPECT_EQ(screen->PageX().value, 0.0f);
  EXPECT_EQ(screen->PageY().value, 0.0f);
}

TEST_F(ComixWidgetTest, ThePageStartsAtTheScreenPointAt54PercentAndEndsFillingTheWindow) {
  auto screen = ShownScreen();
  // Update 598 is the first with the page fully opaque, and the zoom has not begun.
  Run(*screen, 598);
  ASSERT_EQ(screen->Step(), 3);
  const uint32_t* pixels = Painted(*screen);
  // 552 x 414 at (200, 150): the last column 751, the last row 563.
  const struct {
    // The probes take the page's four corners, a pixel just beyond each of its sides, and one
    // pixel in each picture. The size is cut down to whole pixels: 1024 * 0.54 = 552.96 becomes
    // 552, so the last column is 200 + 552 - 1 = 751.
    int x, y;
    uint32_t colour;
  } probes[] = {
      {200, 150, kBlue},  {751, 150, kBlue},  {200, 563, kBlue},  {751, 563, kBlue}, {199, 150, kBlack},
      {200, 149, kBlack}, {752, 300, kBlack}, {400, 564, kBlack}, {12, 12, kRed},    {42, 12, kGreen},
  };
  for (const auto& probe : probes) {
    EXPECT_TRUE(Near(At(pixels, probe.x, probe.y), probe.colour))
        << std::hex << At(pixels, probe.x, probe.y) << " at (" << std::dec << probe.x << ", " << probe.y << ")";
  }
  // At update 849 the zoom has just arrived, and step 5 still holds the page for a while.
  Run(*screen, 849 - 598);
  ASSERT_EQ(screen->Step(), 5);
  pixels = Painted(*screen);
  for (const auto& [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {12, 12}}) {
    EXPECT_TRUE(Near(At(pixels, x, y), kBlue)) << "the whole page over the pictures at (" << x << ", " << y << ")";
  }
}

TEST_F(ComixWidgetTest, SkipInTheFirstStepDarkensOver128UpdatesOverPicture3ThenLeadsToTheMap) {
  auto screen = ShownScreen();
  // Update 150 lies in the hold of step 1: picture 3 has been opaque since update 100 and picture
  // 4 has not begun.
  Run(*screen, 150);
  ASSERT_EQ(screen->Step(), 1);
  ASSERT_TRUE(screen->SkipButton()->visible);
  screen->OnButtonClicked(ComixWidget::kSkipButtonId);
  EXPECT_EQ(screen->Step(), 6);
  EXPECT_FALSE(screen->SkipButton()->visible);
  Run(*screen, 64);
  EXPECT_EQ(screen->FinalFade(), 128.0f);
  const uint32_t* pixels = Painted(*screen);
  // A darkness of 128 leaves 127 of 255 of the red, which is inside the accepted band.
  EXPECT_TRUE(IsHalfRed(At(pixels, 12, 12))) << std::hex << At(pixels, 12, 12);
  EXPECT_EQ(At(pixels, 300, 300), kBlack) << "no page";
  EXPECT_EQ(At(pixels, 42, 12), kBlack) << "no picture 4";
  Run(*screen, 63);
  EXPECT_TRUE(game_->transitions.empty()) << "update 127";
  Run(*screen, 1);
  EXPECT_EQ(game_->transitions, std::vector<int>{Lumo::Transition::kComicToMap}) << "update 128";
  // At full darkness nothing of the picture may shine through, so this is compared without
  // tolerance.
  EXPECT_EQ(At(Painted(*screen), 12, 12), kBlack);

  screen->OnButtonClicked(2);
  EXPECT_EQ(screen->FinalFade(), 255.0f) << "other ids do nothing";
}

TEST_F(ComixWidgetTest, TheStoryOperationsEndTheComicAsSkipDoes) {
  const std::pair<const char*, void (*)(ComixWidget&)> operations[] = {
      {"item started", [](ComixWidget& s) { s.OnItemStarted(0); }},
      {"item finished", [](ComixWidget& s) { s.OnItemFinished(3); }},
      {"pages finished", [](ComixWidget& s) { s.OnPagesFinished(); }},
  };
  for (const auto& [what, operation] : operations) {
    // The list of transitions outlives the screen of the previous round, so it is emptied for each
    // operation.
    game_->transitions.clear();
    auto screen = ShownScreen();
    // Update 300 lies in step 2, which shows that the jump to step 6 does not depend on being in
    // the first step.
    Run(*screen, 300);
    operation(*screen);
    EXPECT_EQ(screen->Step(), 6) << what;
    EXPECT_FALSE(screen->SkipButton()->visible) << what;
    Run(*screen, 128);
    EXPECT_EQ(game_->transitions, std::vector<int>{Lumo::Transition::kComicToMap}) << what;
  }
}

TEST_F(ComixWidgetTest, ASecondShowingStartsAgainWithFreshPictures) {
  auto screen = ShownScreen();
  Run(*screen, 1076);
  ASSERT_EQ(game_->transitions.size(), 1u);
  screen->OnScreenHidden();
  EXPECT_EQ(screen->Page(), nullptr);
  for (int index = 0; index < ComixWidget::kPictureCount; ++index) {
    EXPECT_EQ(screen->Picture(index).Image(), nullptr) << "picture " << index << " freed";
  }
  // Hidden by hand, so that finding it visible below proves that the showing itself brings it
  // back.
  screen->SkipButton()->SetShown(false);

  // The file changes from red to green between the showings; a picture kept from the first one
  // would still paint red.
  WritePicture("images/comix/back2.png", 8, 8, kGreen);
  screen->OnScreenShown();
  EXPECT_EQ(screen->Step(), 1);
  EXPECT_EQ(screen->StepCounter(), 0);
  EXPECT_EQ(screen->FinalFade(), 0.0f);
  EXPECT_TRUE(screen->SkipButton()->visible);
  EXPECT_EQ(screen->Zoom().value, ComixWidget::kStartZoom);
  EXPECT_EQ(screen->PageX().value, 200.0f);
  EXPECT_EQ(screen->PageY().value, 150.0f);
  for (int index = 0; index < ComixWidget::kPictureCount; ++index) {
    EXPECT_NE(screen->Picture(index).Image(), nullptr) << "picture " << index << " loaded again";
    EXPECT_EQ(screen->Picture(index).alpha, 0.0f) << "picture " << index;
  }
  ASSERT_NE(screen->Page(), nullptr);
  Run(*screen, 100);
  EXPECT_TRUE(Near(At(Painted(*screen), 12, 12), kGreen)) << "the picture read anew";

  // A "Skip" before the page fades in never shows the page the last showing left opaque.
  screen->OnButtonClicked(ComixWidget::kSkipButtonId);
  Run(*screen, 1);
  // (500, 400) lies within the page's starting box, so a page left opaque would show here.
  EXPECT_EQ(At(Painted(*screen), 500, 400), kBlack);
  Run(*screen, 127);
  EXPECT_EQ(game_->transitions.size(), 2u);
}

TEST_F(ComixWidgetTest, MissingOrGarbledFilesShowWhatThereIsAndStillEndOnTheMap) {
  std::string randomBytes;
  // A fixed formula gives the same bytes in every run. The factor is odd, so each stretch of 256
  // bytes holds every byte value once, zero included.
  for (int n = 0; n < 4096; ++n) randomBytes += static_cast<char>((n * 7919 + 13) % 256);
  enum Ui { kNoUi, kRandomUi, kGoodUi, kNoPointsUi };
  const struct {
    const char* what;
    Ui ui;
    bool pictures;
    const char* page;  // "": no page file
  } cases[] = {
      {"no files at all", kNoUi, false, ""},
      {"a description of random bytes", kRandomUi, true, "good"},
      {"no pictures", kGoodUi, false, "good"},
      {"no page", kGoodUi, true, ""},
      {"a page of random bytes", kGoodUi, true, "random"},
      {"no points and no Skip", kNoPointsUi, true, "good"},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty set of files, without those of SetUp or of the case before.
    std::filesystem::remove_all(folder_.Path() / "images");
    std::filesystem::remove(folder_.Path() / "UI/comix.txt");
    if (c.ui == kRandomUi) folder_.Write("UI/comix.txt", randomBytes);
    if (c.ui == kGoodUi) WriteText("UI/comix.txt", kComix);
    if (c.ui == kNoPointsUi) WriteText("UI/comix.txt", "[Other]\nType=Point\nX=5\nY=5\n");
    if (c.pictures) {
      WritePicture("images/comix/back2.png", 8, 8, kRed);
      WritePicture("images/loc/comix3.png", 8, 8, kGreen);
    }
    if (std::string(c.page) == "good") WritePicture("images/comix/image.png", 1024, 768, kBlue);
    if (std::string(c.page) == "random") folder_.Write("images/comix/image.png", randomBytes);
    game_->transitions.clear();

    auto screen = ShownScreen();
    // The button comes from the UI file alone, so missing pictures do not take it away.
    EXPECT_EQ(screen->SkipButton() != nullptr, c.ui == kGoodUi) << c.what;
    EXPECT_EQ(screen->Page() != nullptr, std::string(c.page) == "good") << c.what;
    // The same 1076 updates as in a complete run: missing files must neither shorten nor stall it.
    for (int update = 0; update < 1076; ++update) {
      screen->Tick();
      // Painting now and then takes the drawing code through absent pictures and an absent page as
      // well.
      if (update % 100 == 0) Painted(*screen);
    }
    EXPECT_EQ(game_->transitions, std::vector<int>{Lumo::Transition::kComicToMap}) << c.what;
    if (c.ui == kNoPointsUi) {
      EXPECT_EQ(screen->Picture(3).x, 0.0f) << "a missing point counts as (0, 0)";
      EXPECT_EQ(screen->Picture(4).y, 0.0f);
      EXPECT_EQ(screen->PageX().value, 0.0f);
    }
  }
}

}  // namespace
