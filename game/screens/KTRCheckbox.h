#pragma once

#include "engine/widgets/Checkbox.h"
#include "game/screens/ControlImage.h"

namespace Lumo {

// The UI files' checkbox: a Checkbox drawn from the two parts of one picture its style
// names. It keeps that picture when it was decoded from a file.
class KTRCheckbox : public Checkbox {
 public:
  KTRCheckbox(Image* unchecked, Image* checkedFace, int checkboxId, CheckboxListener* checkboxListener)
      : Checkbox(unchecked, checkedFace, checkboxId, checkboxListener) {}

  ControlImage picture;
};

}  // namespace Lumo
