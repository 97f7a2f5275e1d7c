// What buttons, dialog buttons and links paint, pixel by pixel, over an opaque black
// image of the widget's size. The label is a "T" in the test font (8 pixels wide; its top
// row is a 6 x 2 bar starting one pixel right of the text position and ten pixels above
// the baseline). Tinted faces and translucent labels are worked out by hand from the
// blending rules:
//   - a face tinted with alpha a over an opaque pixel d: channel 255 gives
//     254·a / 256 + d·(256 − a) / 256 and channel 0 gives d·(256 − a) / 256 (red, blue),
//     green 255 gives (255·a·255 / 256) / 256;
//   - a fill with alpha a: (s·a + d·(256 − a)) / 256 per channel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "tests/support/TestFont.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::FilledImage;
using Testing::ImageOf;
using Testing::PixelAt;

constexpr int kWidth = 60;
constexpr int kHeight = 20;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kYellow = 0xFFFFFF00;  // label
constexpr uint32_t kCyan = 0xFF00FFFF;    // label while hovered
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kGrey = 0xFF808080;

struct Probe {
  int x;
  int y;
  uint32_t pixel;
};

// Paints the widget once onto a fresh black picture and reads the probes.
void ExpectPainted(Widget& widget, const std::vector<Probe>& probes, const char* name) {
  auto picture = FilledImage(kWidth, kHeight, kBlack);
  Graphics graphics(picture.get());
  widget.Paint(graphics);
  for (const Probe& probe : probes) {
    EXPECT_EQ(PixelAt(*picture, probe.x, probe.y), probe.pixel) << name << " at " << probe.x << "," << probe.y;
  }
}

// What the context that painted the widget draws next is not tinted: a red dot stays red.
void ExpectUntintedAfter(Widget& widget, const char* name) {
  const auto dot = FilledImage(1, 1, kRed);
  auto picture = FilledImage(kWidth, kHeight, kBlack);
  Graphics graphics(picture.get());
  widget.Paint(graphics);
  graphics.PaintImage(*dot, 50, 15);
  EXPECT_EQ(PixelAt(*picture, 50, 15), kRed) << name;
}

// The states a case sets on the widget before painting.
struct State {
  bool hovered = false;
  bool pressed = false;
  bool disabled = false;
  double hoverFade = 0.0;
};

void Apply(ButtonWidget& button, const State& state) {
  button.hovered = state.hovered;
  button.pressed = state.pressed;
  button.disabled = state.disabled;
  button.hoverFade = state.hoverFade;
}

void GiveLabel(ButtonWidget& button) {
  button.label = L"T";
  button.UseFont(Testing::TestFont());
  button.SetPaletteEntry(ButtonWidget::kLabelColour, RgbaColor(kYellow));
  button.SetPaletteEntry(ButtonWidget::kHoverLabelColour, RgbaColor(kCyan));
}

// A dialog button's label sits at x = (60 − 8) / 2 = 26 and on the baseline
// y = (20 − 11 / 6 − 1 + 11 − 1) / 2 = 14, so its bar starts at (27, 4).
TEST(DialogButtonPaintTest, FacesFadeShiftAndLabelOffsetsFollowTheState) {
  // Four 6 x 6 faces side by side: normal, over, down, disabled.
  std::vector<uint32_t> strip;
  for (int y = 0; y < 6; ++y) {
    for (uint32_t face : {kBlue, kRed, kGreen, kGrey}) strip.insert(strip.end(), 6, face);
  }
  const auto parts = ImageOf(24, 6, strip);
  const auto whole = FilledImage(9, 9, kGreen);

  const struct {
    const char* name;
    bool wholeImage;
    State state;
    int labelOffsetX;
    int labelOffsetY;
    std::vector<Probe> probes;
  } cases[] = {
      {"normal", false, {}, 0, 0, {{5, 15, kBlue}, {0, 0, kBlue}, {27, 4, kYellow}, {26, 4, kBlue}}},
      {"hovered", false, {true}, 0, 0, {{5, 15, kRed}, {27, 4, kCyan}}},
      // Pressed: the down face stays in place and only the label moves by the shift (2, 3).
      {"pressed",
       false,
       {true, true},
       0,
       0,
       {{0, 0, kGreen}, {5, 15, kGreen}, {27, 4, kGreen}, {29, 7, kCyan}, {28, 7, kGreen}}},
      {"pressed with the pointer away", false, {false, true}, 0, 0, {{5, 15, kBlue}, {27, 4, kYellow}}},
      {"disabled", false, {false, false, true}, 0, 0, {{5, 15, kGrey}, {27, 4, kYellow}}},
      // Half faded: the normal face, then the over face tinted with alpha 127.
      {"half faded", false, {false, false, false, 0.5}, 0, 0, {{5, 15, 0xFF7E0080}, {27, 4, kYellow}}},
      {"fully faded", false, {false, false, false, 1.0}, 0, 0, {{5, 15, kRed}}},
      {"label offset", false, {}, 3, -2, {{30, 2, kYellow}, {29, 2, kBlue}, {27, 4, kBlue}}},
      // A whole-image face moves with the label when pressed.
      {"whole image", true, {}, 0, 0, {{0, 0, kGreen}, {27, 4, kYellow}}},
      {"whole image pressed",
       true,
       {true, true},
       0,
       0,
       {{0, 0, kBlack}, {1, 2, kBlack}, {2, 3, kGreen}, {29, 7, kCyan}, {28, 7, kGreen}}},
  };
  for (const auto& c : cases) {
    DialogButton button(c.wholeImage ? whole.get() : parts.get(), 1, nullptr);
    button.SetBounds(0, 0, kWidth, kHeight);
    GiveLabel(button);
    if (!c.wholeImage) {
      button.normalRect = {0, 0, 6, 6};
      button.overRect = {6, 0, 6, 6};
      button.downRect = {12, 0, 6, 6};
      button.disabledRect = {18, 0, 6, 6};
    }
    button.pressedShiftX = 2;
    button.pressedShiftY = 3;
    button.labelOffsetX = c.labelOffsetX;
    button.labelOffsetY = c.labelOffsetY;
    Apply(button, c.state);
    ExpectPainted(button, c.probes, c.name);
  }
}

// Face alpha 128: every image face and the label at half opacity. The faces tint to 127 of
// 255; the label at (27, 4), or (28, 5) when shown pressed, is a half-alpha fill over the
// tinted face.
TEST(ButtonPaintTest, FaceAlphaBelowOpaqueDrawsFacesAndLabelTranslucentAndThenStopsTinting) {
  const auto normal = FilledImage(kWidth, kHeight, kRed);
  const auto over = FilledImage(kWidth, kHeight, kGreen);
  const auto down = FilledImage(kWidth, kHeight, kBlue);
  const auto disabledFace = FilledImage(kWidth, kHeight, 0xFFFFFFFF);

  const struct {
    const char* name;
    State state;
    std::vector<Probe> probes;
  } cases[] = {
      {"normal", {}, {{5, 15, 0xFF7F0000}, {27, 4, 0xFFBF7F00}}},
      {"hovered", {true}, {{5, 15, 0xFF007F00}, {27, 4, 0xFF00BF7F}}},
      {"pressed", {true, true}, {{5, 15, 0xFF00007F}, {27, 4, 0xFF00007F}, {28, 5, 0xFF007FBF}}},
      {"disabled", {false, false, true}, {{5, 15, 0xFF7F7F7F}, {27, 4, 0xFFBFBF3F}}},
  };
  for (const auto& c : cases) {
    ButtonWidget button(1, nullptr);
    button.SetBounds(0, 0, kWidth, kHeight);
    GiveLabel(button);
    button.normalImage = normal.get();
    button.overImage = over.get();
    button.downImage = down.get();
    button.disabledImage = disabledFace.get();
    button.faceAlpha = 128;
    Apply(button, c.state);
    ExpectPainted(button, c.probes, c.name);
    ExpectUntintedAfter(button, c.name);
  }
}

// A dialog button of a fading dialog, face alpha 128: its nine-patch faces tint to 127 of
// 255 and its label is a half-alpha fill over them, as the image button's are; what the
// context draws next is not tinted.
TEST(DialogButtonPaintTest, FaceAlphaBelowOpaqueFadesFacesAndLabel) {
  std::vector<uint32_t> strip;
  for (int y = 0; y < 6; ++y) {
    for (uint32_t face : {kBlue, kRed}) strip.insert(strip.end(), 6, face);
  }
  const auto parts = ImageOf(12, 6, strip);
  const struct {
    const char* name;
    State state;
    std::vector<Probe> probes;
  } cases[] = {
      {"normal", {}, {{5, 15, 0xFF00007F}, {27, 4, 0xFF7F7F3F}}},
      {"hovered", {true}, {{5, 15, 0xFF7F0000}, {27, 4, 0xFF3F7F7F}}},
  };
  for (const auto& c : cases) {
    DialogButton button(parts.get(), 1, nullptr);
    button.SetBounds(0, 0, kWidth, kHeight);
    GiveLabel(button);
    button.normalRect = {0, 0, 6, 6};
    button.overRect = {6, 0, 6, 6};
    button.faceAlpha = 128;
    Apply(button, c.state);
    ExpectPainted(button, c.probes, c.name);
    ExpectUntintedAfter(button, c.name);
  }
}

// A link's baseline is (11 + 20) / 2 − 1 = 14, so the bar of its "T" starts 10 rows higher
// at row 4 and the underline (offset 3) lies on row 17; x is 0, (60 − 8) / 2 = 26 or
// 60 − 8 = 52 by alignment. Wrapped, the text's top edge is (20 − 13) / 2 − 1 = 2 (13 is
// the height of one line), its baseline 2 + 10 and its underline on row 2 + 3.
TEST(HyperlinkPaintTest, AlignmentShadowUnderlinesFadeAndWrapping) {
  struct Link {
    int alignment = 1;
    bool hovered = false;
    int shadowX = 0;
    int shadowY = 0;
    int underlines = 1;
    int underlineOffset = 3;
    float fade = 255.0f;
    bool wrapped = false;
  };
  const struct {
    const char* name;
    Link link;
    std::vector<Probe> probes;
  } cases[] = {
      {"left", {0}, {{1, 4, kYellow}, {0, 4, kBlack}, {0, 17, kYellow}, {7, 17, kYellow}, {8, 17, kBlack}}},
      {"centred", {}, {{27, 4, kYellow}, {26, 4, kBlack}, {26, 17, kYellow}, {33, 17, kYellow}, {34, 17, kBlack}}},
      {"right", {2}, {{53, 4, kYellow}, {52, 17, kYellow}, {59, 17, kYellow}, {51, 17, kBlack}}},
      {"hovered", {0, true}, {{1, 4, kCyan}, {0, 17, kCyan}}},
      // The shadow's bar starts 2 right and 1 down, under the label's: its end shows.
      {"shadow", {0, false, 2, 1}, {{1, 4, kYellow}, {7, 5, kRed}, {8, 6, kRed}, {7, 4, kBlack}}},
      {"shadow needs both offsets", {0, false, 2, 0}, {{7, 4, kBlack}, {7, 5, kBlack}}},
      {"two underlines lower down", {0, false, 0, 0, 2, 4}, {{0, 17, kBlack}, {0, 18, kYellow}, {0, 19, kYellow}}},
      {"no underline", {0, false, 0, 0, 0}, {{0, 17, kBlack}, {1, 4, kYellow}}},
      {"half faded", {0, false, 0, 0, 1, 3, 128.0f}, {{1, 4, 0xFF7F7F00}, {0, 17, 0xFF7F7F00}}},
      {"wrapped", {1, false, 0, 0, 1, 3, 255.0f, true}, {{27, 2, kYellow}, {26, 5, kYellow}, {25, 5, kBlack}}},
  };
  for (const auto& c : cases) {
    HyperlinkWidget link(1, nullptr);
    link.SetBounds(0, 0, kWidth, kHeight);
    link.label = L"T";
    link.UseFont(Testing::TestFont());
    link.colour = RgbaColor(kYellow);
    link.hoverColour = RgbaColor(kCyan);
    link.shadowColour = RgbaColor(kRed);
    link.alignment = c.link.alignment;
    link.hovered = c.link.hovered;
    link.shadowOffsetX = c.link.shadowX;
    link.shadowOffsetY = c.link.shadowY;
    link.underlineCount = c.link.underlines;
    link.underlineOffset = c.link.underlineOffset;
    link.fadeValue = c.link.fade;
    link.wrapped = c.link.wrapped;
    ExpectPainted(link, c.probes, c.name);
  }
}

}  // namespace
}  // namespace Lumo
