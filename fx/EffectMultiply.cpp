/*
 * Wraps one particle scene: the constructor picks its file by item kind, loads it and places it,
 * and the effect ends with the scene.
 */
#include "fx/EffectMultiply.h"

namespace Lumo {

const char* EffectMultiply::ScenePathFor(int itemKind) {
  switch (itemKind) {
    case 0:
      return "particles/doneitemstrawberry.ini";
    case 1:
      return "particles/doneitembilberry.ini";
    case 2:
      return "particles/doneitemmushroom.ini";
    default:
      return "particles/doneitem.ini";
  }
}

EffectMultiply::EffectMultiply(const EffectHost& host, int atX, int atY, int itemKind)
    : x(static_cast<float>(atX)), y(static_cast<float>(atY)), scene(host) {
  scene.LoadFromFile(ScenePathFor(itemKind));
  // The position is handed over once; changing x or y later does not move the scene.
  scene.SetPosition(x, y);
}

void EffectMultiply::Update() {
  if (dead) return;
  scene.Update();
  // Set here alone, so a scene that ends during Advance counts as alive until the next Update.
  dead = scene.IsDead();
}

void EffectMultiply::Draw(Graphics& graphics) {
  if (!dead) scene.Draw(graphics);
}

void EffectMultiply::Advance(float fraction) {
  if (!dead) scene.Advance(fraction);
}

}  // namespace Lumo
