#pragma once

#include "engine/widgets/ButtonWidget.h"

namespace Lumo {

// A button whose faces come from one component image drawn as a nine-patch, whole or in
// parts given by the state rectangles. Pressed, it shifts its label (and a whole-image
// face) by the pressed shift.
class DialogButton : public ButtonWidget {
 public:
  DialogButton(Image* componentImage, int id, ButtonListener* listener);

  void Paint(Graphics& graphics) override;

  Image* componentImage;
  int pressedShiftX = 1;
  int pressedShiftY = 1;
  int labelOffsetX = 0;
  int labelOffsetY = 0;

 private:
  void PaintFaceParts(Graphics& graphics, bool shownPressed);
};

}  // namespace Lumo
