/*
 * Keeps a boolean that a press or a call can change, and paints it from images or drawn shapes.
 * Both ways store the new state before telling the listener and invalidate afterwards, so the
 * listener already sees the new value. Paint chooses its look from the width of the checked
 * rectangle and from which images are set.
 */
#include "engine/widgets/Checkbox.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/CheckboxListener.h"

namespace Lumo {

Checkbox::Checkbox(Image* unchecked, Image* checkedFace, int checkboxId, CheckboxListener* checkboxListener)
    : listener(checkboxListener), id(checkboxId), uncheckedImage(unchecked), checkedImage(checkedFace) {
  handCursor = true;
}

// With notify false the state changes silently, which lets an owner set it without hearing its own
// change back.
void Checkbox::SetTicked(bool isChecked, bool notify) {
  checked = isChecked;
  if (notify && listener) listener->OnCheckboxToggled(id, checked);
  Invalidate();
}

bool Checkbox::IsTicked() const { return checked; }

void Checkbox::OnButtonDown(int px, int py, int button, int clicks) {
  if (alpha < 255) return;
  Widget::OnButtonDown(px, py, button, clicks);
  checked = !checked;
  if (listener) listener->OnCheckboxToggled(id, checked);
  Invalidate();
}

void Checkbox::Paint(Graphics& graphics) {
  graphics.SaveState();
  graphics.SetTintImages(true);
  graphics.SetPaintColor(RgbaColor(255, 255, 255, alpha));
  if (checkedRect.width == 0 && uncheckedImage && checkedImage) {
    graphics.PaintImage(checked ? *checkedImage : *uncheckedImage, 0, 0);
  } else if (checkedRect.width != 0 && uncheckedImage) {
    graphics.PaintImagePart(*uncheckedImage, 0, 0, checked ? checkedRect : uncheckedRect);
  } else if (!uncheckedImage && !checkedImage) {
    graphics.SetPaintColor(outlineColour);
    graphics.PaintBox(0, 0, width, height);
    graphics.SetPaintColor(fillColour);
    graphics.PaintBox(1, 1, width - 2, height - 2);
    if (checked) {
      graphics.SetPaintColor(tickColour);
      graphics.PaintLine(1, 1, width - 2, height - 2);
      // This second diagonal crosses the first inside the one-pixel border.
      graphics.PaintLine(width - 1, 1, 1, height - 2);
    }
  }
  graphics.RestoreState();
}

}  // namespace Lumo
