#pragma once

namespace Lumo {

class CheckboxListener {
 public:
  virtual ~CheckboxListener() = default;

  virtual void OnCheckboxToggled(int /*id*/, bool /*checked*/) {}
};

}  // namespace Lumo
