/*
 * Checks a button that goes out of use when clicked and comes back after a counted wait. A click
 * reports to the listener, sets disabled and loads countdown from rechargeLength; each Tick with
 * countingOn set then takes one off, and reaching zero enables the button and reports the timeout.
 * The first fixture sends pointer events through the widget manager but ticks the button directly.
 * The second needs no manager: it paints the button into a memory image and compares pixels,
 * mostly one row, with a computed expectation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/ButtonListener.h"
#include "game/play/ButtonHint.h"
#include "tests/engine/widgets/ManagerFixture.h"
#include "tests/support/TestFont.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::FilledImage;
using Testing::ImageOf;
using Testing::RowOf;

// The expected event texts, such as "clicked 2", spell this id out, so the two must change
// together.
constexpr int kHintId = 2;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kBlack = 0xFF000000;

// Both kinds of event go into one list, so the tests check their order as well as their number.
struct RecordingListener : ButtonListener {
  void OnButtonClicked(int id) override { events.push_back("clicked " + std::to_string(id)); }
  void OnButtonTimeout(int id) override { events.push_back("timeout " + std::to_string(id)); }
  std::vector<std::string> events;
};

class ButtonHintTest : public Testing::ManagerFixture {
 protected:
  ButtonHintTest() {
    // The button covers x 10 to 39 and y 10 to 29: the tests' point (20, 20) lies on it and (150,
    // 80) off it.
    hint.SetBounds(10, 10, 30, 20);
    hint.rechargeLength = 3000;
    manager.AttachChild(&hint);
  }
  // The button is a member of this class and is destroyed before the base fixture's manager, so it
  // is detached first; otherwise the manager would be left with a pointer to a dead widget.
  ~ButtonHintTest() override { manager.DetachChild(&hint); }

  void Ticks(int count) {
    for (int i = 0; i < count; ++i) hint.Tick();
  }

  // Declared before the button, which keeps its address, and so destroyed after it.
  RecordingListener listener;
  ButtonHint hint{kHintId, &listener};
};

using Events = std::vector<std::string>;

TEST_F(ButtonHintTest, ClickRechargesOnlyWhileCountingAndReportsTheTimeoutOnce) {
  Click(20, 20);
  EXPECT_EQ(listener.events, Events{"clicked 2"});
  EXPECT_TRUE(hint.disabled);
  EXPECT_EQ(hint.countdown, 3000);

  Click(20, 20);
  EXPECT_EQ(listener.events, Events{"clicked 2"}) << "a recharging button takes no click";

  hint.countingOn = false;
  Ticks(500);
  EXPECT_EQ(hint.countdown, 3000) << "held while the play screen is paused";
  hint.countingOn = true;
  // Stops one tick short, so that the next single tick shows the button enabled and the timeout
  // reported on the step from 1 to 0 and not earlier.
  Ticks(2999);
  EXPECT_EQ(hint.countdown, 1);
  EXPECT_TRUE(hint.disabled);
  EXPECT_EQ(listener.events, Events{"clicked 2"});
  Ticks(1);
  EXPECT_FALSE(hint.disabled);
  EXPECT_EQ(listener.events, (Events{"clicked 2", "timeout 2"}));
  Ticks(100);
  EXPECT_EQ(listener.events.size(), 2u) << "the timeout is reported once";

  Click(20, 20);
  // The last event before this click was "timeout 2", so finding "clicked 2" at the end proves a
  // new report.
  EXPECT_EQ(listener.events.back(), "clicked 2");
  EXPECT_EQ(hint.countdown, 3000) << "charged again, the next click recharges again";
}

TEST_F(ButtonHintTest, PressReleasedOffTheButtonUsesNoHint) {
  manager.PointerMoved(20, 20);
  manager.PointerButtonDown(20, 20, 1);
  manager.PointerMoved(150, 80);
  manager.PointerButtonUp(150, 80, 1);
  EXPECT_TRUE(listener.events.empty());
  EXPECT_FALSE(hint.disabled);
}

TEST_F(ButtonHintTest, ResetChargesAtOnce) {
  Click(20, 20);
  Ticks(10);
  hint.Reset();
  EXPECT_FALSE(hint.disabled);
  EXPECT_EQ(hint.countdown, 0);
  // 2990 ticks were left at the reset, so 3000 more would bring out a timeout that was still
  // pending.
  Ticks(3000);
  EXPECT_EQ(listener.events, Events{"clicked 2"}) << "no timeout after a reset";
}

// The faces of a 30 x 20 button painted onto black: the normal face green, the disabled face
// red, as whole images; or both as parts of one strip, normal blue on the left and disabled
// yellow on the right.
class ButtonHintPaintTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 30;
  static constexpr int kHeight = 20;

  ButtonHintPaintTest() {
    control.SetBounds(100, 200, kWidth, kHeight);
    // The buttons hold plain pointers to the faces; the fixture owns the images and declares them
    // before the buttons, so they live longer.
    control.normalImage = normalFace.get();
    control.disabledImage = disabledFace.get();
    control.handCursor = true;
    hint.CopyLookFrom(control);
    hint.rechargeLength = 3000;
  }

  std::vector<uint32_t> PaintedRow(ButtonHint& button) {
    // The picture is only as large as the button although its bounds start at (100, 200), because
    // painting starts from the button's own corner. The black ground would show any column left
    // unpainted.
    auto picture = FilledImage(kWidth, kHeight, kBlack);
    Graphics graphics(picture.get());
    button.Paint(graphics);
    return RowOf(*picture, kHeight / 2);
  }

  // green columns, then red ones (or the given colours)
  static std::vector<uint32_t> Split(int left, uint32_t leftColour = kGreen, uint32_t rightColour = kRed) {
    // Takes left from 0 to kWidth: 0 gives a row all in the right colour, kWidth one all in the
    // left.
    std::vector<uint32_t> row(kWidth, rightColour);
    std::fill(row.begin(), row.begin() + left, leftColour);
    return row;
  }

  RecordingListener listener;
  std::unique_ptr<MemoryImage> normalFace = FilledImage(kWidth, kHeight, kGreen);
  std::unique_ptr<MemoryImage> disabledFace = FilledImage(kWidth, kHeight, kRed);
  ButtonWidget control{kHintId, &listener};
  ButtonHint hint{kHintId, &listener};
};

TEST_F(ButtonHintPaintTest, TakesTheControlsLook) {
  EXPECT_EQ(hint.BoundsRect(), IntRect(100, 200, kWidth, kHeight));
  EXPECT_EQ(hint.normalImage, normalFace.get());
  EXPECT_EQ(hint.disabledImage, disabledFace.get());
  EXPECT_TRUE(hint.handCursor);

  ButtonWidget labelled{7, &listener};
  labelled.label = L"Hint";
  labelled.UseFont(Testing::TestFont());
  labelled.SetPaletteEntry(ButtonWidget::kLabelColour, RgbaColor(kYellow));
  labelled.SetPaletteEntry(ButtonWidget::kHoverLabelColour, RgbaColor(kBlue));
  labelled.overRect = IntRect(1, 2, 3, 4);
  labelled.disabledRect = IntRect(5, 6, 7, 8);
  // Its id differs from the 7 of the button it copies, so an id copied by mistake would show.
  ButtonHint copy{kHintId, &listener};
  copy.CopyLookFrom(labelled);
  EXPECT_EQ(copy.label, L"Hint");
  ASSERT_NE(copy.font, nullptr);
  EXPECT_NE(copy.font.get(), labelled.font.get()) << "a font of its own";
  EXPECT_EQ(copy.PaletteEntry(ButtonWidget::kLabelColour), RgbaColor(kYellow));
  EXPECT_EQ(copy.PaletteEntry(ButtonWidget::kHoverLabelColour), RgbaColor(kBlue));
  EXPECT_EQ(copy.overRect, IntRect(1, 2, 3, 4));
  EXPECT_EQ(copy.disabledRect, IntRect(5, 6, 7, 8));
  EXPECT_EQ(copy.id, kHintId) << "keeps its own id";
}

TEST_F(ButtonHintPaintTest, RechargingFaceFillsFromTheLeft) {
  EXPECT_EQ(PaintedRow(hint), Split(kWidth)) << "charged: the normal face";
  hint.disabled = true;
  const struct {
    const char* name;
    int counted;
    int normalColumns;
  } cases[] = {{"just clicked", 0, 0},
               {"a third after 1000 of 3000", 1000, 10},
               {"half", 1500, 15},
               {"one update left", 2999, 29}};
  for (const auto& c : cases) {
    // The normal face gets width times counted over rechargeLength, rounded down: 30 * 1000 / 3000
    // is 10 columns, and 2999 counted gives 29, so the last column waits for the end.
    hint.countdown = 3000 - c.counted;
    EXPECT_EQ(PaintedRow(hint), Split(c.normalColumns)) << c.name;
  }

  hint.disabledImage = nullptr;
  // With a disabled face this countdown would give 10 normal columns and 20 disabled ones.
  hint.countdown = 2000;
  EXPECT_EQ(PaintedRow(hint), Split(kWidth)) << "without a disabled face the normal face whole";
}

TEST_F(ButtonHintPaintTest, FacesCutFromOneStripSplitToo) {
  std::vector<uint32_t> strip(2 * kWidth * kHeight);
  // The remainder is the pixel's column in the 60-wide strip: 0 to 29 are blue, 30 to 59 yellow.
  for (size_t i = 0; i < strip.size(); ++i) strip[i] = i % (2 * kWidth) < kWidth ? kBlue : kYellow;
  auto stripImage = ImageOf(2 * kWidth, kHeight, strip);
  hint.normalImage = stripImage.get();
  // With no disabled image, the non-empty disabledRect set below is what still provides a disabled
  // face, cut from normalImage.
  hint.disabledImage = nullptr;
  hint.normalRect = IntRect(0, 0, kWidth, kHeight);
  hint.disabledRect = IntRect(kWidth, 0, kWidth, kHeight);
  hint.disabled = true;
  hint.countdown = 2000;
  EXPECT_EQ(PaintedRow(hint), Split(10, kBlue, kYellow));
}

// Fully charged while still marked disabled, the split face is the whole normal face, and the
// label sits where the button's own paint puts it.
TEST_F(ButtonHintPaintTest, LabelSitsWhereTheButtonPutsIt) {
  // The cast gives both list elements one type, which the braced list needs. Both buttons get the
  // same label, font and colour, so only their painting can differ.
  for (ButtonWidget* button : {static_cast<ButtonWidget*>(&hint), &control}) {
    button->label = L"T";
    button->UseFont(Testing::TestFont());
    button->SetPaletteEntry(ButtonWidget::kLabelColour, RgbaColor(kYellow));
  }
  auto expected = FilledImage(kWidth, kHeight, kBlack);
  Graphics expectedGraphics(expected.get());
  control.Paint(expectedGraphics);
  hint.disabled = true;
  hint.countdown = 0;
  auto painted = FilledImage(kWidth, kHeight, kBlack);
  Graphics graphics(painted.get());
  hint.Paint(graphics);
  EXPECT_EQ(Testing::PixelsOf(*painted), Testing::PixelsOf(*expected));
  // The comparison above would also pass if neither button drew its label; differing from plain
  // green rules that out.
  EXPECT_NE(Testing::PixelsOf(*painted), Testing::PixelsOf(*FilledImage(kWidth, kHeight, kGreen))) << "a label";
}

}  // namespace
}  // namespace Lumo
