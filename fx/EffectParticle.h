#pragma once

#include <string>

#include "fx/DrawObject.h"
#include "fx/ParticleSystem.h"

namespace Lumo {

// One particle scene from a file, placed at a point, alive while the scene is.
class EffectParticle : public DrawObject {
 public:
  // The host resolves the scene's pictures and tells how the display draws.
  EffectParticle(const EffectHost& host, int x, int y, const std::string& scenePath);

  void Update() override;
  void Draw(Graphics& graphics) override;
  void Advance(float fraction) override;

  ParticleSystem scene;
};

}  // namespace Lumo
