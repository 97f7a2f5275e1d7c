#pragma once

#include "fx/DrawObject.h"
#include "fx/ParticleSystem.h"

namespace Lumo {

// The burst of a collected item, its scene chosen by the item's kind: strawberry (0),
// bilberry (1), mushroom (2), any other kind the plain one.
class EffectMultiply : public DrawObject {
 public:
  // The host resolves the scene's pictures and tells how the display draws.
  EffectMultiply(const EffectHost& host, int x, int y, int itemKind);

  void Update() override;
  void Draw(Graphics& graphics) override;
  void Advance(float fraction) override;

  // The scene file shown for an item kind.
  static const char* ScenePathFor(int itemKind);

  float x;
  float y;
  ParticleSystem scene;
};

}  // namespace Lumo
