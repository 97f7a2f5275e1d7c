/*
 * Draws an image record at its position, tinted when its colour is translucent, and reports the
 * centre of its part.
 */
#include "fx/ImageObject.h"

#include "engine/graphics/Graphics.h"
#include "fx/Truncate.h"

namespace Lumo {

float ImageObject::GetCenterX() const {
  // Halves as an integer: a part 25 wide adds 12.
  return centred && sourceRect.width != 0 ? x + static_cast<float>(sourceRect.width / 2) : x;
}

float ImageObject::GetCenterY() const {
  return centred && sourceRect.height != 0 ? y + static_cast<float>(sourceRect.height / 2) : y;
}

void ImageObject::Draw(Graphics& graphics, float factor) {
  if (!Image() || !visible) return;
  const bool tinted = graphics.TintImages();
  if (color.alpha != 255) {
    graphics.SetTintImages(true);
    graphics.SetPaintColor(RgbaColor(color.red, color.green, color.blue,
                                     TruncateToInt(static_cast<float>(color.alpha) * factor * 0.003921569f)));
  }
  image_.Draw(graphics, x, y, centred, subPixel, additive, sourceRect);
  // Puts back the tint flag only; a paint colour set above stays.
  graphics.SetTintImages(tinted);
}

}  // namespace Lumo
