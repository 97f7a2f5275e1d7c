#pragma once

namespace Lumo {

class StuffValue;

// Told when a StuffValue has rested on its target for its count-down.
class StuffValueListener {
 public:
  virtual ~StuffValueListener() = default;
  virtual void OnCountdownOver(StuffValue& /*value*/) {}
};

}  // namespace Lumo
