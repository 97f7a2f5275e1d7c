#pragma once

#include "fx/AnimObject2.h"
#include "fx/DrawObject.h"

namespace Lumo {

// The hint marker over a tile: "data/hint.anim" played for about five seconds (it dies on
// its 502nd update), drawn through the animation's transform so its scales and angles
// apply.
class HintEffect : public DrawObject {
 public:
  // The host tells how the display draws.
  HintEffect(const EffectHost& host, float x, float y);

  void Update() override;
  void DrawTransformed(Graphics& graphics) override;
  // How many of the coming updates leave the marker's picture as it is: those before its
  // animation's next change and before the update it dies on. Its alpha is its owner's.
  int QuietUpdates() const;

  float alpha = 255.0f;
  AnimObject2 marker;
  int updates = 0;
};

}  // namespace Lumo
