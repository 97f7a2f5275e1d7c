#pragma once

namespace Lumo {

class ScrollListener {
 public:
  virtual ~ScrollListener() = default;

  // The value runs from 0 to maximum - page, in the owner's units.
  virtual void OnScrolled(int /*id*/, double /*value*/) {}
};

}  // namespace Lumo
