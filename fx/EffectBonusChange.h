#pragma once

#include <memory>
#include <vector>

#include "fx/DrawObject.h"
#include "fx/EffectParticle.h"
#include "fx/Vec2.h"

namespace Lumo {

class BonusChangeListener;
class EffectHost;

// A bonus change shown over tiles: four flashes (red, blue, green, yellow) on each tile,
// dead once all have finished. It reports from its destructor, so the listener hears of
// it when the owning list deletes it; an owner that empties its lists must still be able
// to take the report.
class EffectBonusChange : public DrawObject {
 public:
  // The tiles' centres, in the order given. The listener is not owned and may be null. The
  // host resolves the flashes' pictures and tells how the display draws.
  EffectBonusChange(const EffectHost& host, const std::vector<Vec2>& tileCentres, BonusChangeListener* listener);
  ~EffectBonusChange() override;
  EffectBonusChange(const EffectBonusChange&) = delete;
  EffectBonusChange& operator=(const EffectBonusChange&) = delete;

  void Update() override;
  void Draw(Graphics& graphics) override;
  void Advance(float fraction) override;

  const std::vector<std::unique_ptr<EffectParticle>>& Scenes() const { return scenes_; }

 private:
  BonusChangeListener* listener_;
  std::vector<std::unique_ptr<EffectParticle>> scenes_;
};

}  // namespace Lumo
