/*
 * Holds a checked flag that releases and SetChecked change, and draws it with the best picture
 * available. Paint tries the pressed and hover faces first, then the plain or checked one, and
 * puts the label on top. PaintFace reports whether it drew, and that answer decides which face is
 * tried next.
 */
#include "game/screens/RadioButton.h"

#include "engine/graphics/Graphics.h"
#include "engine/widgets/CheckboxListener.h"

namespace Lumo {

RadioButton::RadioButton(Image* main, Image* checkedFace, int buttonId, CheckboxListener* checkboxListener, Image* over,
                         Image* down, Image* disabledFace)
    : listener(checkboxListener),
      id(buttonId),
      mainImage(main),
      checkedImage(checkedFace),
      overImage(over),
      downImage(down),
      disabledImage(disabledFace) {
  static const int kColours[][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};
  SetPaletteRGB(kColours, 6);
  handCursor = true;
}

// The listener is told even when the state stays the same. An owner clearing the rest of a group
// can pass false for notify and is then not called back.
void RadioButton::SetChecked(bool isChecked, bool notify) {
  checked = isChecked;
  if (notify && listener) listener->OnCheckboxToggled(id, checked);
  Invalidate();
}

bool RadioButton::IsChecked() const { return checked; }

void RadioButton::SetFont(const Font* newFont) {
  if (newFont) font = newFont->Clone();
}

void RadioButton::OnButtonUp(int px, int py, int button, int clicks) {
  Widget::OnButtonUp(px, py, button, clicks);
  // Set, not toggled: releasing over a checked button keeps it checked, and releasing elsewhere
  // clears it.
  checked = hovered;
  if (listener) listener->OnCheckboxToggled(id, checked);
  Invalidate();
}

bool RadioButton::PaintFace(Graphics& graphics, Image* image, const IntRect& part) {
  // A whole image wins over a part of the main image.
  if (image) {
    graphics.PaintImage(*image, 0, 0);
    return true;
  }
  if (mainImage && part.width != 0) {
    graphics.PaintImagePart(*mainImage, 0, 0, part);
    return true;
  }
  return false;
}

void RadioButton::Paint(Graphics& graphics) {
  const bool disabledDrawn = disabled && PaintFace(graphics, disabledImage, disabledRect);
  const bool shownPressed = pressed && hovered && !disabled;
  // A pressed button without a down face falls through to the hover face if it is unchecked, and
  // otherwise to the normal drawing below; its label is shifted all the same.
  if ((shownPressed && PaintFace(graphics, downImage, downRect)) ||
      (hovered && !checked && PaintFace(graphics, overImage, overRect))) {
    PaintLabel(graphics, shownPressed);
    return;
  }
  if (!disabledDrawn) {
    // A checked rectangle with a width selects parts of the main image, otherwise two whole images
    // are needed. The box is for a button with neither image; a main image alone, without
    // rectangles, draws only the label.
    if (checkedRect.width == 0 && mainImage && checkedImage) {
      graphics.PaintImage(checked ? *checkedImage : *mainImage, 0, 0);
    } else if (checkedRect.width != 0 && mainImage) {
      graphics.PaintImagePart(*mainImage, 0, 0, checked ? checkedRect : uncheckedRect);
    } else if (!mainImage && !checkedImage) {
      graphics.SetPaintColor(frameColour);
      graphics.PaintBox(0, 0, width, height);
      graphics.SetPaintColor(faceColour);
      graphics.PaintBox(1, 1, width - 2, height - 2);
      if (checked) {
        graphics.SetPaintColor(markColour);
        graphics.PaintLine(1, 1, width - 2, height - 2);
        graphics.PaintLine(width - 1, 1, 1, height - 2);
      }
    }
  }
  PaintLabel(graphics, shownPressed);
}

void RadioButton::PaintLabel(Graphics& graphics, bool shownPressed) {
  if (label.empty() || !font) return;
  const int textWidth = font->MeasureText(label);
  // For a width of 100 and a text of 40, centred gives 30, right-aligned 60 and left-aligned 0.
  int labelX = labelAlignment == 0 ? (width - textWidth) / 2 : labelAlignment == 1 ? width - textWidth : 0;
  // A height of 20 and an ascent of 12 give (20 - 2 + 12 - 1) / 2 = 14.
  int labelY = (height - font->Ascent() / 6 + font->Ascent() - 1) / 2;
  if (shownPressed) {
    ++labelX;
    ++labelY;
  }
  graphics.UseFont(font.get());
  graphics.SetPaintColor(PaletteEntry(hovered ? kHoverLabelColour : kLabelColour));
  graphics.PaintText(label, labelX, labelY);
}

}  // namespace Lumo
