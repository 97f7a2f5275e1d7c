// Bad data for the style table, the UI files and the fly-in dialogs: random bytes, styles of
// the wrong kind, absurd numbers. Each ends as problem texts and controls within bounds,
// never as a crash or a hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "ScreensTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "game/screens/ControlStyleTable.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/KTRButtonWidget.h"
#include "game/screens/KTRSlider.h"
#include "game/screens/UIDescription.h"

namespace {

using BadInputTest = Lumo::Testing::ScreensTest;

// Bytes weighted toward what the ini reader and the number readers look for.
std::string RandomText(std::mt19937& random, std::size_t length) {
  static const std::string kFavoured = "[]=\r\n,-0x9Type=ButtonPositionSpeedDescriptionListBoxImageCheckBox";
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    const int pick = byte(random);
    text += pick < 128 ? kFavoured[static_cast<std::size_t>(pick) % kFavoured.size()] : static_cast<char>(byte(random));
  }
  return text;
}

TEST_F(BadInputTest, RandomBytesGiveProblemTextsAndControlsWithinBounds) {
  std::mt19937 random(2718);
  for (int round = 0; round < 60; ++round) {
    const std::string text = RandomText(random, 64 + static_cast<std::size_t>(round) * 40);
    folder_.Write("ui/random.txt", text);
    SCOPED_TRACE("round " + std::to_string(round));

    Lumo::ControlStyleTable_t styles;
    styles.Load("ui/random.txt");
    const Lumo::ScreenServices services = Lumo::Testing::WithStyles(Services(), styles);
    Lumo::FlyWidget_t dialog("ui/random.txt", 5, false, Services());
    ASSERT_GT(dialog.speed, 0);
    for (const Lumo::Widget* child : dialog.Children()) {
      ASSERT_GE(child->width, 0);
      ASSERT_LE(child->width, 32767);
      ASSERT_LE(std::abs(child->x), 32767);
    }
    int updates = 0;
    while (dialog.state == Lumo::kFlyingIn && updates < 100000) {
      dialog.Tick();
      ++updates;
    }
    ASSERT_EQ(dialog.state, Lumo::kShown) << "arrives";
    const Lumo::UIDescription_t description("ui/random.txt", &dialog, services);
  }
}

// A memory image that counts the areas of negative size its drawing operations are handed:
// the context must stop such boxes before they reach the pixels.
class CheckedImage : public Lumo::MemoryImage {
 public:
  void FillArea(const Lumo::IntRect& area, const Lumo::RgbaColor& colour, int mode) override {
    Count(area);
    MemoryImage::FillArea(area, colour, mode);
  }
  void OutlineArea(const Lumo::IntRect& area, const Lumo::RgbaColor& colour, int mode) override {
    Count(area);
    MemoryImage::OutlineArea(area, colour, mode);
  }

  int inverted = 0;

 private:
  void Count(const Lumo::IntRect& area) { inverted += area.width < 0 || area.height < 0 ? 1 : 0; }
};

// Pixels of the target that differ from the background, outside the given box.
int PixelsChangedOutside(Lumo::MemoryImage& target, uint32_t background, const Lumo::IntRect& box) {
  int changed = 0;
  const uint32_t* pixels = target.AccessPixels();
  for (int y = 0; y < target.PixelHeight(); ++y) {
    for (int x = 0; x < target.PixelWidth(); ++x) {
      const bool inside = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
      if (!inside && pixels[y * target.PixelWidth() + x] != background) ++changed;
    }
  }
  return changed;
}

// A fly-in dialog narrower or lower than its frame's inset, without a frame picture: the
// frame's outline has a negative size and must draw nothing (it once wrote past the screen).
// The first file is a damaged one as found, its section header unclosed and no height given.
TEST_F(BadInputTest, AFlyInDialogSmallerThanItsFrameDrawsWithinItself) {
  const char* const files[] = {
      "[Main\r\nPosition=5,8,4",
      "[Main]\r\nPosition=30,20,24,60\r\n",
      "[Main]\r\nPosition=30,20,60,24\r\n",
      "[Main]\r\nPosition=30,20,1,1\r\n",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    folder_.Write("ui/fly.txt", file);
    Lumo::FlyWidget_t dialog("ui/fly.txt", 5, false, Services());
    ASSERT_EQ(dialog.componentImage, nullptr);
    ASSERT_TRUE(dialog.width < 25 || dialog.height < 25) << dialog.width << " x " << dialog.height;
    CheckedImage target;
    target.MakeBlank(64, 64);
    Lumo::Graphics graphics(&target);
    graphics.ShiftOrigin(20, 20);
    dialog.Paint(graphics);
    EXPECT_EQ(target.inverted, 0);
    EXPECT_EQ(PixelsChangedOutside(target, 0, {20, 20, dialog.width, dialog.height}), 0);
  }
}

// Controls without "Position" have no size and sit in the corner: their outlines are boxes of
// size -1 and draw nothing (the bottom edge once addressed the row above the image, a wrapped
// pointer that wrote nothing). The first file is a damaged one as found.
TEST_F(BadInputTest, ControlsWithoutAPositionPaintNothing) {
  const char* const files[] = {
      "[E]\r\nType=Edit\r\n",
      "[L]\r\nType=ListBox\r\n",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    folder_.Write("ui/screen.txt", file);
    Lumo::Testing::RecordingScreen screen;
    const Lumo::UIDescription_t description("ui/screen.txt", &screen, Services());
    ASSERT_FALSE(screen.Children().empty());
    constexpr uint32_t kBack = 0xFF102030;
    CheckedImage target;
    target.MakeBlank(32, 32);
    std::fill(target.AccessPixels(), target.AccessPixels() + 32 * 32, kBack);
    target.MarkPixelsChanged();
    for (Lumo::Widget* control : screen.Children()) {
      Lumo::Graphics graphics(&target);
      control->Paint(graphics);
    }
    EXPECT_EQ(target.inverted, 0);
    EXPECT_EQ(PixelsChangedOutside(target, kBack, {}), 0);
  }
}

TEST_F(BadInputTest, AStyleOfAnotherKindIsNotApplied) {
  WriteText("ui/interf.txt", "[Slide]\nType=Slider\nImageTrack=x.png\n[Push]\nType=Button\nDoFinger=1\n");
  WriteText("ui/screen.txt",
            "[Button]\nType=Button\nDescription=Slide\n"
            "[Slider]\nType=Slider\nDescription=Push\n"
            "[Fine]\nType=Button\nDescription=Push\n");
  Lumo::ControlStyleTable_t styles;
  styles.Load("ui/interf.txt");
  const Lumo::ScreenServices services = Lumo::Testing::WithStyles(Services(), styles);
  Lumo::Testing::RecordingScreen screen;
  {
    const Lumo::UIDescription_t description("ui/screen.txt", &screen, services);
    auto* slider = dynamic_cast<Lumo::KTRSlider*>(description.FindControl("Slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->trackImage, nullptr);
    EXPECT_FALSE(slider->handCursor);
    EXPECT_TRUE(description.FindControl("Fine")->handCursor);
    EXPECT_EQ(description.Problems(),
              (std::vector<std::string>{
                  "ui/screen.txt [Button] Description: \"Slide\" is a style of another kind of control: not applied",
                  "ui/screen.txt [Slider] Description: \"Push\" is a style of another kind of control: not applied",
              }));
  }
  EXPECT_TRUE(screen.Children().empty());
}

TEST_F(BadInputTest, AnOwnerWithoutTheListenerOfAControlSkipsIt) {
  WriteText("ui/tip.txt", "[Box]\nType=CheckBox\n[Name]\nType=Edit\n[OK]\nType=Button\nID=1\n");
  Lumo::Dialog owner(nullptr, nullptr, 1024, false, L"", L"", L"", Lumo::Dialog::kNoButtons);
  {
    const Lumo::UIDescription_t description("ui/tip.txt", &owner, Services());
    EXPECT_EQ(description.FindControl("Box"), nullptr);
    EXPECT_EQ(description.FindControl("Name"), nullptr);
    EXPECT_NE(description.FindControl("OK"), nullptr);
    EXPECT_EQ(description.Problems(), (std::vector<std::string>{
                                          "ui/tip.txt [Box]: the owner takes no checkbox reports: skipped",
                                          "ui/tip.txt [Name]: the owner takes no edit field reports: skipped",
                                      }));
  }
  EXPECT_TRUE(owner.Children().empty());
}

}  // namespace
