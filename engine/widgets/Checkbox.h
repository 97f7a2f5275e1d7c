#pragma once

#include "engine/widgets/Widget.h"

namespace Lumo {

class CheckboxListener;

// A two-state box drawn from two images, from two parts of the unchecked image, or as a
// drawn frame with a cross. Any button toggles it, unless it is drawn translucent.
class Checkbox : public Widget {
 public:
  // The listener may be null.
  Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener);

  virtual void SetTicked(bool isChecked, bool notify);
  virtual bool IsTicked() const;

  // Changes only when ticked or unticked.
  int QuietUpdates() const override { return kQuietForever; }
  void Paint(Graphics& graphics) override;
  void OnButtonDown(int px, int py, int button, int clicks) override;

  CheckboxListener* listener;
  int id;
  bool checked = false;
  Image* uncheckedImage;
  Image* checkedImage;
  // Parts of the unchecked image used as the two faces when the checked one has a width.
  IntRect checkedRect;
  IntRect uncheckedRect;
  RgbaColor outlineColour{255, 255, 255};
  RgbaColor fillColour{80, 80, 80};
  RgbaColor tickColour{255, 255, 0};
};

}  // namespace Lumo
