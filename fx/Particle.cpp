/*
 * Moves, fades and paints one sprite. Advance applies gravity, velocity and fade, and Draw reads
 * the position, alpha and cell it leaves; both do nothing once alpha has reached zero.
 */
#include "fx/Particle.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageTransform.h"
#include "fx/EffectHost.h"
#include "fx/Truncate.h"

namespace Lumo {

Particle::Particle(const EffectHost& host, float newVelocityX, float newVelocityY, float newGravity, Image* newImage)
    : velocityX(newVelocityX), velocityY(newVelocityY), gravity(newGravity), image(newImage), host_(host) {}

void Particle::Advance(float fraction) {
  if (alpha <= 0.0f) return;
  ++advanceCount;
  // Gravity changes the velocity before the position uses it: from rest, gravity 1 and fraction
  // 0.5 give a velocity of 0.5 and a drop of 0.25.
  velocityY += fraction * gravity;
  x += fraction * velocityX;
  y += fraction * velocityY;
  // The fade counts calls and ignores the fraction: from 255 at 3 a call, alpha reaches 0 on the
  // 85th.
  alpha -= alphaDecay;
  // A negative decay raises alpha; passing 255 ends the spark instead of clamping it.
  if (alpha > 255.0f) alpha = 0.0f;
  // A period below one never steps (there is no multiple of it to wait for).
  if (image && celPeriod > 0 && advanceCount % celPeriod == 0) cel = (cel + 1) % image->Columns();
}

void Particle::Draw(Graphics& graphics) {
  if (alpha <= 0.0f || !image) return;
  graphics.SaveState();
  graphics.SetTintImages(true);
  graphics.SetPaintColor(RgbaColor(color.red, color.green, color.blue, TruncateToInt(alpha)));
  graphics.SetBlendMode(additive ? kBlendAdditive : kBlendNormal);
  const IntRect cell = image->CellRect(cel);
  const bool subpixel = host_.HardwareRenderingActive();
  if (scale == 1.0f) {
    if (subpixel) {
      graphics.PaintImagePartSubpixel(*image, x, y, cell);
    } else {
      graphics.PaintImagePart(*image, TruncateToInt(x), TruncateToInt(y), cell);
    }
  } else {
    ImageTransform transform;
    transform.ScaleBy(scale, scale);
    transform.ShiftBy(x, y);
    if (subpixel) {
      graphics.PaintImagePartTransformedSubpixel(*image, transform, cell, 0.0f, 0.0f);
    } else {
      graphics.PaintImagePartTransformed(*image, transform, cell, 0.0f, 0.0f);
    }
  }
  graphics.RestoreState();
}

}  // namespace Lumo
