/*
 * Blinks a picture by giving it the opposite target and step each time its fade arrives. Update
 * first waits out the start delay, then steps the picture, and changes direction only after that
 * step answers true.
 */
#include "fx/EffectBlinkCell.h"

#include <algorithm>

#include "fx/Truncate.h"

namespace Lumo {

EffectBlinkCell::EffectBlinkCell(const EffectHost& host, int x, int y, MemoryImage* picture, int startDelay,
                                 int halfBlinkUpdates, bool centred, int blinkLimit)
    : picture_(host),
      startDelay_(startDelay),
      halfBlinkUpdates_(std::clamp(halfBlinkUpdates, 1, 255)),
      blinkLimit_(blinkLimit) {
  picture_.SetImage(picture);
  picture_.x = static_cast<float>(x);
  picture_.y = static_cast<float>(y);
  picture_.centred = centred;
  picture_.alpha = 0.0f;
  picture_.target = 255.0f;
  // The division is in whole numbers: for 50 the step is 5, so a half blink takes 51 updates.
  picture_.step = static_cast<float>(255 / halfBlinkUpdates_);
}

void EffectBlinkCell::Update() {
  if (startCounter_ < startDelay_) {
    ++startCounter_;
    return;
  }
  if (!picture_.Update()) return;
  if (TruncateToInt(picture_.alpha) >= 255) {
    picture_.alpha = 255.0f;
    picture_.target = 0.0f;
    picture_.step = static_cast<float>(-255 / halfBlinkUpdates_);
  } else if (TruncateToInt(picture_.alpha) == 0) {
    picture_.alpha = 0.0f;
    picture_.target = 255.0f;
    picture_.step = static_cast<float>(255 / halfBlinkUpdates_);
    // A blink counts at its dark end, so the object dies while the picture is invisible.
    ++blinksDone_;
    if (blinkLimit_ != 0 && blinksDone_ >= blinkLimit_) dead = true;
  }
}

void EffectBlinkCell::Draw(Graphics& graphics) { picture_.Draw(graphics, factor); }

}  // namespace Lumo
