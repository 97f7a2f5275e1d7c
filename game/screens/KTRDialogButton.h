#pragma once

#include "engine/widgets/DialogButton.h"
#include "game/screens/ControlImage.h"

namespace Lumo {

// The UI files' dialog button: a DialogButton whose nine-patch face, or else whose state
// images, its style names. It keeps the pictures decoded from files for them.
class KTRDialogButton : public DialogButton {
 public:
  KTRDialogButton(Image* component, int buttonId, ButtonListener* buttonListener)
      : DialogButton(component, buttonId, buttonListener) {}

  ControlImage componentPicture;
  ControlImage overPicture;
  ControlImage downPicture;
  ControlImage disabledPicture;
};

}  // namespace Lumo
