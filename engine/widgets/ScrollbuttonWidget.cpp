/*
 * Paints a scrollbar's arrow button, raised or pressed in, and picks the arrow's direction from
 * the id, the layout and the arrow kind.
 */
#include "engine/widgets/ScrollbuttonWidget.h"

#include "engine/graphics/Graphics.h"
#include "engine/widgets/BoxPainting.h"

namespace Lumo {

namespace {

const RgbaColor kShadow(132, 132, 132);
const RgbaColor kDark(0, 0, 0);

}  // namespace

ScrollbuttonWidget::ScrollbuttonWidget(int buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener) {}

void ScrollbuttonWidget::Paint(Graphics& graphics) {
  const int w = width;
  const int h = height;
  // A held button looks raised again while the pointer is off it. The pressed look also shifts the
  // arrow by one pixel through d.
  const bool shownPressed = pressed && hovered && !disabled;
  const int d = shownPressed ? 1 : 0;
  if (shownPressed) {
    FillBox(graphics, RgbaColor(212, 212, 212), 0, 0, w, h);
    graphics.SetPaintColor(kShadow);
    graphics.PaintBoxOutline(0, 0, w - 1, h - 1);
  } else {
    PaintRaisedBox(graphics, 0, 0, w, h);
  }
  const RgbaColor& arrow = disabled ? kShadow : kDark;
  const bool vertical = !horizontal && arrowKind != kArrowLeft && arrowKind != kArrowHorizontal;
  // Four bars of 1, 3, 5 and 7 pixels form the arrow, starting at its tip. Down and right arrows
  // count back from the far edge: with a height of 16 the tip is at row 9 and the widest bar at
  // row 6.
  for (int k = 0; k < 4; ++k) {
    const int n = 2 * k + 1;
    if (vertical) {
      const bool down = id == 1 && arrowKind != kArrowUp;
      FillBox(graphics, arrow, w / 2 - k + d - 1, down ? (h - 4) / 2 - k + d + 3 : (h - 4) / 2 + k + d, n, 1);
    } else {
      const bool right = id == 1 && arrowKind != kArrowLeft;
      FillBox(graphics, arrow, right ? (w - 4) / 2 - k + d + 3 : (w - 4) / 2 + k + d, h / 2 - k + d - 1, 1, n);
    }
  }
}

}  // namespace Lumo
