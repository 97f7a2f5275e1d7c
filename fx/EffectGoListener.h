#pragma once

namespace Lumo {

class EffectGo;

// Told by an EffectGo when its picture has vanished.
class EffectGoListener {
 public:
  virtual ~EffectGoListener() = default;
  virtual void OnGoFinished(EffectGo& /*effect*/) {}
  // An operation the announcement never calls, kept for the listeners' other uses.
  virtual void OnGoShown(EffectGo& /*effect*/) {}
};

}  // namespace Lumo
