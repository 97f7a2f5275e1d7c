/*
 * Wraps one fading picture, holding back its updates during the start delay and dying when the
 * picture reports its end.
 */
#include "fx/SimpleEffect2.h"

namespace Lumo {

SimpleEffect2::SimpleEffect2(const EffectHost& host, int x, int y, MemoryImage* image, void* data, int delay,
                             int fadeUpdates)
    : userData(data), picture(host), startDelay(delay) {
  picture.SetImage(image);
  picture.x = static_cast<float>(x);
  picture.y = static_cast<float>(y);
  picture.centred = true;
  picture.alpha = 255.0f;
  picture.target = 0.0f;
  // Fading over 50 updates gives a step of -5.1.
  picture.step = -255.0f / static_cast<float>(fadeUpdates);
}

void SimpleEffect2::Update() {
  if (dead) return;
  // Draw does not look at the delay, so the picture already shows while it runs.
  if (startDelay > 0) {
    --startDelay;
    return;
  }
  if (picture.Update()) dead = true;
}

void SimpleEffect2::Draw(Graphics& graphics) {
  if (!dead) picture.Draw(graphics, factor);
}

}  // namespace Lumo
