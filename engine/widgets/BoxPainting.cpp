/*
 * Builds bevelled boxes from plain filled rectangles, where later strips cover earlier ones.
 * FillBox leaves its colour set as the context's paint colour.
 */
#include "engine/widgets/BoxPainting.h"

#include "engine/graphics/Graphics.h"

namespace Lumo {

void FillBox(Graphics& graphics, const RgbaColor& colour, int x, int y, int width, int height) {
  graphics.SetPaintColor(colour);
  graphics.PaintBox(x, y, width, height);
}

void PaintRaisedBox(Graphics& graphics, int x, int y, int width, int height) {
  const RgbaColor light(255, 255, 255);
  const RgbaColor dark(0, 0, 0);
  const RgbaColor shadow(132, 132, 132);
  FillBox(graphics, RgbaColor(212, 212, 212), x, y, width, height);
  FillBox(graphics, light, x + 1, y + 1, width - 2, 1);
  FillBox(graphics, light, x + 1, y + 1, 1, height - 2);
  FillBox(graphics, dark, x, y + height - 1, width, 1);
  FillBox(graphics, dark, x + width - 1, y, 1, height);
  // Painted after the white edges, so in a 20 by 20 box at the origin the shadow takes the shared
  // corners (1, 18) and (18, 1).
  FillBox(graphics, shadow, x + 1, y + height - 2, width - 2, 1);
  FillBox(graphics, shadow, x + width - 2, y + 1, 1, height - 2);
}

}  // namespace Lumo
