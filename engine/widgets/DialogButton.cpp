/*
 * Paints a button by stretching a component image as a nine-patch, or hands over to the base class
 * when there is none. Paint sets up the tint, draws the face and then the label, and finally
 * undoes the origin shift and tint it applied. The width of the normal rectangle decides between
 * the whole image and separate state parts.
 */
#include "engine/widgets/DialogButton.h"

#include "engine/graphics/Graphics.h"
#include "engine/resources/SysFont.h"

namespace Lumo {

DialogButton::DialogButton(Image* component, int buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener), componentImage(component) {
  handCursor = true;
  static const int kColours[][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                    {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};
  SetPaletteRGB(kColours, 6);
}

void DialogButton::PaintFaceParts(Graphics& graphics, bool shownPressed) {
  const IntRect whole(0, 0, width, height);
  if (disabled && disabledRect.width > 0 && disabledRect.height > 0) {
    graphics.PaintNinePatchPart(disabledRect, whole, *componentImage);
  } else if (shownPressed) {
    graphics.PaintNinePatchPart(downRect, whole, *componentImage);
  } else if (hoverFade > 0.0) {
    // The normal face is needed beneath only while the over face is partly faded in. At a fade of
    // 0.5 and a face alpha of 200, the over face is drawn with alpha 100.
    if (hoverFade < 1.0) graphics.PaintNinePatchPart(normalRect, whole, *componentImage);
    graphics.SetTintImages(true);
    graphics.SetPaintColor(RgbaColor(255, 255, 255, static_cast<int>(hoverFade * faceAlpha)));
    graphics.PaintNinePatchPart(overRect, whole, *componentImage);
    // Puts back the tint that Paint had set up for the whole button.
    graphics.SetTintImages(faceAlpha < 255);
    graphics.SetPaintColor(RgbaColor(255, 255, 255, faceAlpha));
  } else {
    graphics.PaintNinePatchPart(hovered ? overRect : normalRect, whole, *componentImage);
  }
}

void DialogButton::Paint(Graphics& graphics) {
  if (noDraw) return;
  if (!componentImage) {
    ButtonWidget::Paint(graphics);
    return;
  }
  EnsureLabelFont("Arial Unicode MS", 12, kDefaultCharset);
  const bool shownPressed = IsShownPressed();
  // A fading dialog fades its buttons with it: faces and label by the face alpha.
  const bool translucent = faceAlpha < 255;
  if (translucent) {
    graphics.SetTintImages(true);
    graphics.SetPaintColor(RgbaColor(255, 255, 255, faceAlpha));
  }
  if (normalRect.width == 0) {
    // The shift comes before the whole image but after the state parts, so a pressed part stays in
    // place and only its label moves.
    if (shownPressed) graphics.ShiftOrigin(pressedShiftX, pressedShiftY);
    graphics.PaintNinePatch(IntRect(0, 0, width, height), *componentImage);
  } else {
    PaintFaceParts(graphics, shownPressed);
    if (shownPressed) graphics.ShiftOrigin(pressedShiftX, pressedShiftY);
  }
  if (font) {
    graphics.UseFont(font.get());
    RgbaColor colour = PaletteEntry(hovered ? kHoverLabelColour : kLabelColour);
    // Both alphas multiply: a colour alpha of 128 with a face alpha of 128 gives 128 * 128 / 255 =
    // 64.
    colour.alpha = colour.alpha * faceAlpha / 255;
    graphics.SetPaintColor(colour);
    const int labelX = (width - font->MeasureText(label)) / 2;
    const int labelY = (height - font->Ascent() / 6 - font->AscentPadding() + font->Ascent() - 1) / 2;
    graphics.PaintText(label, labelX + labelOffsetX, labelY + labelOffsetY);
  }
  if (shownPressed) graphics.ShiftOrigin(-pressedShiftX, -pressedShiftY);
  if (translucent) graphics.SetTintImages(false);
}

}  // namespace Lumo
