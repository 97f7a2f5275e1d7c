#pragma once

#include "fx/AlphaStaticImage.h"
#include "fx/DrawObject.h"

namespace Lumo {

class EffectHost;
class Graphics;
class MemoryImage;

// A picture that fades in to full alpha and out to nothing, again and again: the tile
// layouts blink the pair to take with it. Dies after the blink limit (0: never).
class EffectBlinkCell : public DrawObject {
 public:
  // The picture is shared. A half blink takes about 255 / (255 / h) updates; h is kept
  // within 1..255, since 0 would divide by zero and above 255 the step would be 0 and the
  // blink would never end. The host tells how the display draws.
  EffectBlinkCell(const EffectHost& host, int x, int y, MemoryImage* picture, int startDelay, int halfBlinkUpdates,
                  bool centred, int blinkLimit);

  void Update() override;
  void Draw(Graphics& graphics) override;

  // The picture's alpha is scaled by factor / 255 when drawn; its owner may set it before
  // each draw (the layouts pass their fade).
  float factor = 255.0f;

  float Alpha() const { return picture_.alpha; }

 private:
  AlphaStaticImage picture_;
  int startCounter_ = 0;
  int startDelay_;
  int halfBlinkUpdates_;
  int blinksDone_ = 0;
  int blinkLimit_;
};

}  // namespace Lumo
