#pragma once

namespace Lumo {

class SliderListener {
 public:
  virtual ~SliderListener() = default;

  // The value runs from 0 to 1.
  virtual void OnSliderMoved(int /*id*/, double /*value*/) {}
};

}  // namespace Lumo
