#include "fx/HintEffect.h"

#include "fx/Truncate.h"

namespace Lumo {
namespace {

constexpr int kLastUpdate = 500;

}  // namespace

HintEffect::HintEffect(const EffectHost& host, float x, float y) : marker(host) {
  marker.LoadFromFile("data/hint.anim");
  marker.SetPosition(x, y);
  marker.Reset();
  drawMode = kDrawTransformed;
}

void HintEffect::Update() {
  marker.Update();
  if (updates > kLastUpdate) dead = true;
  ++updates;
}

void HintEffect::DrawTransformed(Graphics& graphics) {
  marker.SetColorAllFrames(RgbaColor(255, 255, 255, TruncateToInt(alpha)));
  marker.DrawTransformed(graphics);
}

}  // namespace Lumo
