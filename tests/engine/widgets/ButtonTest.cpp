/*
 * Drives a ButtonWidget through the fixture's WidgetManager with pointer events, ticks and paints,
 * and checks the resulting listener calls, fade values and pixels. The listener appends its calls
 * to one ordered list, so a test compares whole sequences and clears the list between steps. The
 * button covers x 10 to 69 and y 10 to 29: the point (20, 20) is on it and (150, 50) is off it.
 * The link test at the end builds its own host and manager instead.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Events = std::vector<std::string>;

struct RecordingButtonListener : ButtonListener {
  void OnButtonPressedClicks(int id, int clicks) override {
    // The entry is added before the base call, because the tests expect "clicks" to come ahead of
    // the "pressed" that follows from it.
    events.push_back("clicks " + std::to_string(id) + " " + std::to_string(clicks));
    ButtonListener::OnButtonPressedClicks(id, clicks);
  }
  void OnButtonPressed(int id) override { events.push_back("pressed " + std::to_string(id)); }
  void OnButtonClicked(int id) override { events.push_back("clicked " + std::to_string(id)); }
  void OnButtonHeld(int) override { ++held; }
  void OnButtonHover(int) override { events.push_back("hover"); }
  void OnButtonUnhover(int) override { events.push_back("unhover"); }
  Events events;
  int held = 0;
};

class ButtonTest : public Testing::ManagerFixture {
 protected:
  ButtonTest() {
    button.SetBounds(10, 10, 60, 20);
    manager.AttachChild(&button);
  }
  // Runs before the members and the base fixture are destroyed, so the manager lets go of the
  // button while both still exist.
  ~ButtonTest() override { manager.DetachChild(&button); }

  // Declared before the button, which is given its address, and so destroyed after it.
  RecordingButtonListener listener;
  ButtonWidget button{7, &listener};
};

TEST_F(ButtonTest, ClickIsAReleaseOverTheButtonWithTheApplicationFocused) {
  Click(20, 20);
  EXPECT_EQ(listener.events, (Events{"hover", "clicks 7 1", "pressed 7", "clicked 7"}));
  listener.events.clear();
  // Pressed, dragged away and released there: no click.
  manager.PointerButtonDown(20, 20, 1);
  // Leaving reports the unhover at once. The later release is off the button, so no "clicked"
  // follows.
  manager.PointerMoved(150, 50);
  manager.PointerButtonUp(150, 50, 1);
  EXPECT_EQ(listener.events, (Events{"clicks 7 1", "pressed 7", "unhover"}));
  listener.events.clear();
  // Without application focus the hover and the press are still reported; just the click is
  // withheld.
  manager.AppFocusLost();
  Click(20, 20);
  EXPECT_EQ(listener.events, (Events{"hover", "clicks 7 1", "pressed 7"}));
}

TEST_F(ButtonTest, DoubleClickReportsTwoClicksAndHoldingReportsEveryTick) {
  manager.PointerMoved(20, 20);
  manager.PointerButtonDown(20, 20, 2);
  EXPECT_EQ(listener.events, (Events{"hover", "clicks 7 2", "pressed 7"}));
  manager.TickFrame();
  manager.TickFrame();
  EXPECT_EQ(listener.held, 2);
  manager.PointerMoved(150, 50);
  manager.TickFrame();
  EXPECT_EQ(listener.held, 2) << "not while the pointer is away";
}

TEST_F(ButtonTest, HoverFadesInAndOutByTheirSteps) {
  button.fadeOutStep = 0.1;
  manager.PointerMoved(20, 20);
  EXPECT_EQ(button.hoverFade, 0.0) << "no fade-in step: the over face shows at once, unfaded";
  manager.PointerMoved(150, 50);
  // Leaving starts the fade-out from 1.0, although the value stayed at 0.0 while the pointer was
  // over the button.
  EXPECT_EQ(button.hoverFade, 1.0);
  // Ten steps of 0.1 leave the over face drawn with an alpha of 0.
  for (int tick = 0; tick < 10; ++tick) {
    EXPECT_GT(static_cast<int>(button.hoverFade * 255), 0) << tick;
    manager.TickFrame();
  }
  // Compared as an alpha because 0.1 has no exact binary form: ten subtractions from 1.0 can leave
  // a tiny remainder instead of 0.
  EXPECT_EQ(static_cast<int>(button.hoverFade * 255), 0);
  button.fadeInStep = 0.25;
  manager.PointerMoved(20, 20);
  for (int i = 0; i < 3; ++i) manager.TickFrame();
  EXPECT_DOUBLE_EQ(button.hoverFade, 0.75);
  // The first of these two ticks reaches 1.0 and the second shows that the fade stops there.
  manager.TickFrame();
  manager.TickFrame();
  EXPECT_DOUBLE_EQ(button.hoverFade, 1.0);
}

TEST_F(ButtonTest, InvertedButtonsLookPressedUntilPressed) {
  button.inverted = true;
  button.SetPaletteEntry(ButtonWidget::kFaceColour, RgbaColor(212, 212, 212));
  manager.PaintScreen();
  // The pressed look has its dark edge at the top left.
  EXPECT_EQ(PixelAt(10, 10), 0xFF000000u);
  manager.PointerMoved(20, 20);
  manager.PointerButtonDown(20, 20, 1);
  manager.PaintScreen();
  EXPECT_EQ(PixelAt(10, 10), 0xFFFFFFFFu);
}

TEST_F(ButtonTest, FaceImagesFollowTheState) {
  const auto face = [](uint32_t pixel) { return Testing::FilledImage(60, 20, pixel); };
  auto normal = face(0xFF102030);
  auto over = face(0xFF405060);
  auto down = face(0xFF708090);
  auto disabledFace = face(0xFFA0B0C0);
  button.normalImage = normal.get();
  button.overImage = over.get();
  manager.PaintScreen();
  EXPECT_EQ(PixelAt(12, 12), 0xFF102030u);
  manager.PointerMoved(20, 20);
  manager.PaintScreen();
  EXPECT_EQ(PixelAt(12, 12), 0xFF405060u);
  // Pressed without a down face: the over face shifted by a pixel.
  manager.PointerButtonDown(20, 20, 1);
  manager.PaintScreen();
  EXPECT_EQ(PixelAt(10, 10), 0xFF405060u) << "the old face's corner stays";
  EXPECT_EQ(PixelAt(69, 29), 0xFF405060u);
  EXPECT_EQ(PixelAt(70, 30), 0xFF000000u) << "clipped to the button";
  button.downImage = down.get();
  // The image field was assigned directly, so the test itself asks for the repaint.
  button.Invalidate();
  manager.PaintScreen();
  EXPECT_EQ(PixelAt(10, 10), 0xFF708090u);
  manager.PointerButtonUp(20, 20, 1);
  button.disabledImage = disabledFace.get();
  button.SetInactive(true);
  manager.PaintScreen();
  EXPECT_EQ(PixelAt(10, 10), 0xFFA0B0C0u);
  // The images are locals and die before the fixture detaches the button, so its pointers to them
  // are cleared first.
  button.normalImage = button.overImage = button.downImage = button.disabledImage = nullptr;
}

TEST(HyperlinkTest, FadeStopsAtItsTarget) {
  RecordingButtonListener listener;
  HyperlinkWidget link(3, &listener);
  Testing::FakeWidgetHost host;
  WidgetManager manager(&host);
  manager.AttachChild(&link);
  link.StartFade(0.0f, 255.0f, 5.0f);
  // Fifty steps of 5 give 250, the next one lands on 255 and one more must not overshoot.
  for (int i = 0; i < 50; ++i) manager.TickFrame();
  EXPECT_FLOAT_EQ(link.fadeValue, 250.0f);
  manager.TickFrame();
  EXPECT_FLOAT_EQ(link.fadeValue, 255.0f);
  manager.TickFrame();
  EXPECT_FLOAT_EQ(link.fadeValue, 255.0f);
  EXPECT_TRUE(link.handCursor);
  manager.DetachChild(&link);
}

}  // namespace
}  // namespace Lumo
