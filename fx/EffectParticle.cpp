/*
 * Passes each call on to its one scene until Update finds that scene dead; from then on the effect
 * neither updates, advances nor draws.
 */
#include "fx/EffectParticle.h"

namespace Lumo {

EffectParticle::EffectParticle(const EffectHost& host, int x, int y, const std::string& scenePath) : scene(host) {
  scene.LoadFromFile(scenePath);
  scene.SetPosition(static_cast<float>(x), static_cast<float>(y));
}

void EffectParticle::Update() {
  if (dead) return;
  scene.Update();
  dead = scene.IsDead();
}

void EffectParticle::Draw(Graphics& graphics) {
  if (!dead) scene.Draw(graphics);
}

void EffectParticle::Advance(float fraction) {
  if (!dead) scene.Advance(fraction);
}

}  // namespace Lumo
