/*
 * Fades an image by moving its alpha once per update and drawing it with that alpha as a white
 * tint.
 */
#include "fx/AlphaStaticImage.h"

#include "engine/graphics/Graphics.h"
#include "fx/AlphaStaticImageListener.h"
#include "fx/Truncate.h"

namespace Lumo {

void AlphaStaticImage::SetAlpha(float value) {
  alpha = value;
  target = value;
  step = 0.0f;
}

bool AlphaStaticImage::Update() {
  // Being at the target already skips the delay, so the listener is not told.
  if (alpha == target) return true;
  if (delay > 0) {
    --delay;
    if (delay == 0 && listener) listener->OnDelayOver();
    return false;
  }
  alpha += step;
  // A step pointing away from the target jumps to it at once; a step of 0 never arrives.
  if ((step > 0.0f && alpha >= target) || (step < 0.0f && alpha <= target)) alpha = target;
  return alpha == target;
}

void AlphaStaticImage::Draw(Graphics& graphics, float factor) {
  if (!Image() || alpha <= 0.0f) return;
  const bool tinted = graphics.TintImages();
  if (alpha < 255.0f || factor < 255.0f) {
    graphics.SetTintImages(true);
    // Factor 255 with alpha 127.5 gives 127.
    graphics.SetPaintColor(RgbaColor(255, 255, 255, TruncateToInt(factor * alpha * 0.003921569f)));
  }
  image_.Draw(graphics, x, y, centred, subPixel, additive, sourceRect);
  graphics.SetTintImages(tinted);
}

}  // namespace Lumo
