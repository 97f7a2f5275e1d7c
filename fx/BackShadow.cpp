/*
 * Paints a black layer over the whole frame and moves its opacity by a signed step per update
 * until it meets a bound.
 */
#include "fx/BackShadow.h"

#include "engine/graphics/Graphics.h"
#include "fx/EffectHost.h"

namespace Lumo {

void BackShadow::Draw(Graphics& graphics) {
  if (alpha == 0.0f) return;
  const IntPoint size = host_->FrameSize();
  graphics.SaveState();
  graphics.SetPaintColor(RgbaColor(0, 0, 0, static_cast<int>(alpha)));
  graphics.PaintBoxRect(IntRect(0, 0, size.x, size.y));
  graphics.RestoreState();
}

void BackShadow::Update() {
  alpha += step;
  // The sign of step selects the bound: from 0 with step 2 and maximum 80, the layer finishes on
  // the 40th update.
  if (step > 0.0f && alpha >= maximum) {
    alpha = maximum;
    finished = true;
  } else if (alpha <= 0.0f) {
    alpha = 0.0f;
    finished = true;
  }
}

void BackShadow::StartFadeOut() {
  step = -1.0f;
  finished = false;
}

}  // namespace Lumo
