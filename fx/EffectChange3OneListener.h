#pragma once

namespace Lumo {

// Told once when an EffectChange3One has run its rounds.
class EffectChange3OneListener {
 public:
  virtual ~EffectChange3OneListener() = default;
  virtual void OnRingDone() {}
};

}  // namespace Lumo
