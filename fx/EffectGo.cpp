/*
 * Plays an announcement in two phases that share the alpha and scale steppers. Update counts and
 * fades in while kAppearing, then reloads both steppers and runs them down while kVanishing. Draw
 * only reads their values.
 */
#include "fx/EffectGo.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageTransform.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectGoListener.h"
#include "fx/EffectHost.h"
#include "fx/Truncate.h"

namespace Lumo {

EffectGo::EffectGo(const EffectHost& host, MemoryImage* image, int atX, int atY, int hold,
                   EffectGoListener* newListener, int vanish)
    : picture(image),
      x(static_cast<float>(atX)),
      y(static_cast<float>(atY)),
      holdLength(hold),
      vanishUpdates(static_cast<float>(vanish)),
      listener(newListener),
      host_(host) {
  scale = {1.0f, 1.0f, 0.0f, false};
  alpha = {0.0f, 255.0f, 6.375f, false};
}

void EffectGo::Update() {
  if (dead) return;
  if (phase == kAppearing) {
    // Counts from the first update, so the fade-in is part of the hold: a hold of 100 gives 40
    // updates of fading and 60 at full strength. A hold below 40 still waits for full alpha.
    ++holdCounter;
    alpha.Step();
    if (alpha.value >= 255.0f && holdCounter >= holdLength) {
      phase = kVanishing;
      alpha = {255.0f, 0.0f, -255.0f / vanishUpdates, false};
      // Growth has its own pace, 0.1 / 75 per update, whatever the fade takes: a vanish of 30
      // updates ends near 1.04, not at 1.1.
      scale = {1.0f, maximumScale, (maximumScale - 1.0f) / growthUpdates, false};
    }
    return;
  }
  scale.Step();
  if (alpha.Step()) {
    dead = true;
    if (listener) listener->OnGoFinished(*this);
  }
}

void EffectGo::Draw(Graphics& graphics) {
  if (!picture) return;
  graphics.SaveState();
  graphics.SetTintImages(true);
  graphics.SetPaintColor(RgbaColor(255, 255, 255, TruncateToInt(alpha.value)));
  ImageTransform transform;
  transform.ScaleBy(scale.value, scale.value);
  transform.ShiftBy(x, y);
  if (host_.HardwareRenderingActive()) {
    graphics.PaintImageTransformedSubpixel(*picture, transform, 0.0f, 0.0f);
  } else {
    graphics.PaintImageTransformed(*picture, transform, 0.0f, 0.0f);
  }
  graphics.RestoreState();
}

}  // namespace Lumo
