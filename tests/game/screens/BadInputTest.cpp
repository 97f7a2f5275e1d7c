// Bad data for the style table, the UI files and the fly-in dialogs: random bytes, styles of
// the wrong kind, absurd numbers. Each ends as problem texts and controls within bounds,
// never as a crash or a hang.
#include <gtest/gtest.h>

#include <random>

#include "ScreensTestSupport.h"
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
    Lumo::FlyWidget_t dialog("ui/random.txt", 5, false);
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
    const Lumo::UIDescription_t description("ui/random.txt", &dialog, styles);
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
  Lumo::Testing::RecordingScreen screen;
  {
    const Lumo::UIDescription_t description("ui/screen.txt", &screen, styles);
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
    const Lumo::UIDescription_t description("ui/tip.txt", &owner, Lumo::ControlStyleTable_t::Get());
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
