#pragma once

namespace Lumo {

// Told by an EffectBonusChange when it is deleted.
class BonusChangeListener {
 public:
  virtual ~BonusChangeListener() = default;
  virtual void OnBonusChangeDone() {}
};

}  // namespace Lumo
