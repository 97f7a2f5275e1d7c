#pragma once

#include "engine/widgets/ButtonWidget.h"
#include "game/screens/ControlImage.h"

namespace Lumo {

// The UI files' push button: a ButtonWidget whose state images its style names. It keeps
// the pictures decoded from files for those images; resource images stay shared.
class KTRButtonWidget : public ButtonWidget {
 public:
  KTRButtonWidget(int buttonId, ButtonListener* buttonListener) : ButtonWidget(buttonId, buttonListener) {}

  ControlImage normalPicture;
  ControlImage overPicture;
  ControlImage downPicture;
  ControlImage disabledPicture;
};

}  // namespace Lumo
