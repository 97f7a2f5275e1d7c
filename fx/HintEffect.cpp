/*
 * Plays a marker animation at one place and marks itself dead after a fixed count of updates.
 */
#include "fx/HintEffect.h"

#include <algorithm>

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

int HintEffect::QuietUpdates() const {
  if (dead) return AnimObject2::kQuietForever;
  // The update that finds the count above the last one ends it.
  const int beforeDeath = std::max(kLastUpdate + 1 - updates, 0);
  // The nearer change wins. After 500 updates one more is quiet; after 501 none is, as the next
  // ends the effect.
  return std::min(marker.QuietUpdates(), beforeDeath);
}

void HintEffect::DrawTransformed(Graphics& graphics) {
  marker.SetColorAllFrames(RgbaColor(255, 255, 255, TruncateToInt(alpha)));
  marker.DrawTransformed(graphics);
}

}  // namespace Lumo
