#include "engine/widgets/ScrollbuttonWidget.h"

#include "engine/graphics/Graphics.h"

namespace Lumo {

namespace {

const RgbaColor kFace(212, 212, 212);
const RgbaColor kShadow(132, 132, 132);
const RgbaColor kLight(255, 255, 255);
const RgbaColor kDark(0, 0, 0);

}  // namespace

ScrollbuttonWidget::ScrollbuttonWidget(int buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener) {}

void ScrollbuttonWidget::Paint(Graphics& graphics) {
  const int w = width;
  const int h = height;
  const auto box = [&](const RgbaColor& colour, int bx, int by, int bw, int bh) {
    graphics.SetPaintColor(colour);
    graphics.PaintBox(bx, by, bw, bh);
  };
  box(kFace, 0, 0, w, h);
  const bool shownPressed = pressed && hovered && !disabled;
  const int d = shownPressed ? 1 : 0;
  if (shownPressed) {
    graphics.SetPaintColor(kShadow);
    graphics.PaintBoxOutline(0, 0, w - 1, h - 1);
  } else {
    box(kLight, 1, 1, w - 2, 1);
    box(kLight, 1, 1, 1, h - 2);
    box(kDark, 0, h - 1, w, 1);
    box(kDark, w - 1, 0, 1, h);
    box(kShadow, 1, h - 2, w - 2, 1);
    box(kShadow, w - 2, 1, 1, h - 2);
  }
  const RgbaColor& arrow = disabled ? kShadow : kDark;
  const bool vertical = !horizontal && arrowKind != kArrowLeft && arrowKind != kArrowHorizontal;
  for (int k = 0; k < 4; ++k) {
    const int n = 2 * k + 1;
    if (vertical) {
      const bool down = id == 1 && arrowKind != kArrowUp;
      box(arrow, w / 2 - k + d - 1, down ? (h - 4) / 2 - k + d + 3 : (h - 4) / 2 + k + d, n, 1);
    } else {
      const bool right = id == 1 && arrowKind != kArrowLeft;
      box(arrow, right ? (w - 4) / 2 - k + d + 3 : (w - 4) / 2 + k + d, h / 2 - k + d - 1, 1, n);
    }
  }
}

}  // namespace Lumo
