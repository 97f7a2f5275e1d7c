#pragma once

namespace Lumo {

class EffectRemover;

// What a removal effect tells its owner.
class EffectRemoverListener {
 public:
  virtual ~EffectRemoverListener() = default;
  // Every carrier has arrived and the last spark has faded; the effect is dead.
  virtual void OnRemoverDone() {}
  // Carrier `index` (the target's place in the list) has reached its target.
  virtual void OnItemArrived(EffectRemover* /*remover*/, int /*index*/) {}
};

}  // namespace Lumo
