/*
 * Runs one particle scene per flash and tile centre as a single effect: each call goes on to every
 * scene, and the effect is dead once all scenes are. The scenes lie tile by tile, so two tiles
 * give eight scenes, the first four on the first tile. A finished scene ignores further calls, so
 * it can stay in the list while the others play.
 */
#include "fx/EffectBonusChange.h"

#include <algorithm>

#include "fx/BonusChangeListener.h"
#include "fx/Truncate.h"

namespace Lumo {
namespace {

constexpr const char* kFlashes[] = {"particles/flashfxred.ini", "particles/flashfxblue.ini",
                                    "particles/flashfxgreen.ini", "particles/flashfxyellow.ini"};

}  // namespace

EffectBonusChange::EffectBonusChange(const EffectHost& host, const std::vector<Vec2>& tileCentres,
                                     BonusChangeListener* listener)
    : listener_(listener) {
  for (const Vec2& centre : tileCentres) {
    for (const char* flash : kFlashes) {
      scenes_.push_back(
          std::make_unique<EffectParticle>(host, TruncateToInt(centre.x), TruncateToInt(centre.y), flash));
    }
  }
}

EffectBonusChange::~EffectBonusChange() {
  // Deleting the effect early, with flashes still running, reports just the same.
  if (listener_) listener_->OnBonusChangeDone();
}

void EffectBonusChange::Update() {
  if (dead) return;
  for (auto& scene : scenes_) scene->Update();
  // Without tile centres the list is empty and all_of yields true, so the first Update ends the
  // effect.
  dead = std::all_of(scenes_.begin(), scenes_.end(), [](const auto& scene) { return scene->IsDead(); });
}

void EffectBonusChange::Draw(Graphics& graphics) {
  for (auto& scene : scenes_) scene->Draw(graphics);
}

void EffectBonusChange::Advance(float fraction) {
  for (auto& scene : scenes_) scene->Advance(fraction);
}

}  // namespace Lumo
