/*
 * Steps the alpha of a black box over the whole frame up to maximum, or down to 0 once fadingOut
 * is set.
 */
#include "fx/Shadow.h"

#include "engine/graphics/Graphics.h"
#include "fx/EffectHost.h"
#include "fx/Truncate.h"

namespace Lumo {

void Shadow::Update() {
  if (!fadingOut) {
    alpha += step;
    if (alpha > maximum) alpha = maximum;
    return;
  }
  // Starts from the level reached, even if that is below maximum.
  alpha -= step;
  if (alpha <= 0.0f) {
    alpha = 0.0f;
    finished = true;
  }
}

void Shadow::Draw(Graphics& graphics) {
  graphics.SetPaintColor(RgbaColor(0, 0, 0, TruncateToInt(alpha)));
  const IntPoint frame = host_->FrameSize();
  graphics.PaintBoxRect(IntRect(0, 0, frame.x, frame.y));
}

}  // namespace Lumo
