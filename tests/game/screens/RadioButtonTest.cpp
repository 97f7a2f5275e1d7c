// The radio button under the pointer: a release decides the checked state and is reported
// either way; without images it draws a framed box with a cross when checked.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/screens/RadioButton.h"

namespace {

// Sends pointer events through the widget manager to a radio button on a screen that records the
// reports, and separately paints a button into a small image and reads its pixels back. The
// fixture owns screen and button as members and only links them into the manager, so TearDown
// undoes the links of SetUp while both still exist. The pointer mapping is one to one: event
// coordinates are screen coordinates, and the button covers x 10 to 39 and y 10 to 29.
class RadioButtonTest : public Lumo::Testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    manager().SetPointerMapping(Lumo::IntRect(0, 0, 200, 100), Lumo::IntRect(0, 0, 200, 100));
    screen_.SetBounds(0, 0, 200, 100);
    radio_.SetBounds(10, 10, 30, 20);
    screen_.AttachChild(&radio_);
    manager().AttachChild(&screen_);
  }
  void TearDown() override {
    manager().DetachChild(&screen_);
    screen_.DetachChild(&radio_);
    ScreensTest::TearDown();
  }
  Lumo::WidgetManager& manager() { return *app_->widgetManager; }

  void PressAndRelease(int downX, int downY, int upX, int upY) {
    manager().PointerMoved(downX, downY);
    manager().PointerButtonDown(downX, downY, 1);
    manager().PointerMoved(upX, upY);
    manager().PointerButtonUp(upX, upY, 1);
  }

  Lumo::Testing::RecordingScreen screen_;
  // The 3 is the number that shows up in the recorded reports as "checkbox 3".
  Lumo::RadioButton radio_{nullptr, nullptr, 3, &screen_};
};

TEST_F(RadioButtonTest, AReleaseOverTheButtonChecksItAndOneOutsideUnchecksIt) {
  PressAndRelease(15, 15, 20, 20);
  EXPECT_TRUE(radio_.IsChecked());
  PressAndRelease(15, 15, 25, 25);
  EXPECT_TRUE(radio_.IsChecked());
  PressAndRelease(15, 15, 150, 80);
  EXPECT_FALSE(radio_.IsChecked());
  EXPECT_EQ(screen_.reports, (std::vector<std::string>{"checkbox 3 on", "checkbox 3 on", "checkbox 3 off"}))
      << "a release on a checked button reports it again";

  // This call asks for no notification, so the list stays at three reports; the next one notifies
  // and makes it four.
  radio_.SetChecked(true, false);
  radio_.SetChecked(false, true);
  EXPECT_EQ(screen_.reports.back(), "checkbox 3 off");
  EXPECT_EQ(screen_.reports.size(), 4u) << "only a notifying change is reported";
}

TEST_F(RadioButtonTest, WithoutImagesItDrawsAFramedGreyBoxWithAYellowCrossWhenChecked) {
  Lumo::RadioButton box(nullptr, nullptr, 1, nullptr);
  box.SetBounds(0, 0, 10, 8);
  const auto paint = [&box](bool checked) {
    box.SetChecked(checked, false);
    Lumo::MemoryImage target;
    target.MakeBlank(10, 8);
    // 80 is 10 by 8 pixels. The opaque blue ground matches neither frame, face nor cross, so a
    // pixel left unpainted fails the checks.
    std::fill(target.AccessPixels(), target.AccessPixels() + 80, 0xFF0000FFu);
    target.MarkPixelsChanged();
    {
      Lumo::Graphics graphics(&target);
      box.Paint(graphics);
    }
    // Lines keep their colour to within a step of the channel.
    std::vector<uint32_t> pixels(target.AccessPixels(), target.AccessPixels() + 80);
    // Clears the lowest bit of red, green and blue and keeps alpha whole, so 0xFF and 0xFE both
    // compare as 0xFE. The expected colours below are written in this reduced form.
    for (uint32_t& pixel : pixels) pixel &= 0xFFFEFEFEu;
    return pixels;
  };
  const std::vector<uint32_t> unchecked = paint(false);
  EXPECT_EQ(unchecked[0], 0xFFFEFEFEu) << "the frame";
  // Pixels are indexed as x + y * 10, so this is the bottom right corner, the last of the 80.
  EXPECT_EQ(unchecked[9 + 7 * 10], 0xFFFEFEFEu);
  EXPECT_EQ(unchecked[1 + 1 * 10], 0xFF505050u) << "the face";
  EXPECT_EQ(unchecked[4 + 4 * 10], 0xFF505050u);
  const std::vector<uint32_t> checked = paint(true);
  EXPECT_EQ(checked[1 + 1 * 10], 0xFFFEFE00u) << "the cross from the top left";
  EXPECT_EQ(checked[9 + 1 * 10], 0xFFFEFE00u) << "and from the top right";
  EXPECT_EQ(checked[4 + 1 * 10], 0xFF505050u);
}

}  // namespace
