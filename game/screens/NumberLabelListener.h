#pragma once

namespace Lumo {

class NumberLabelWidget;

// Told when a number label has stepped onto its target.
class NumberLabelListener {
 public:
  virtual ~NumberLabelListener() = default;
  virtual void OnTargetReached(NumberLabelWidget* /*label*/) {}
};

}  // namespace Lumo
