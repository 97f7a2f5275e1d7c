/*
 * Paints a push button and passes pointer events on to its listener under the button's id. The
 * event handlers and Tick request repaints, and Tick also moves hoverFade between 0 and 1 to blend
 * the hover image in and out. Paint places the label once and then picks either a bevelled look
 * made of filled boxes or a look made of images. QuietUpdates has to mirror the conditions under
 * which Tick does something.
 */
#include "engine/widgets/ButtonWidget.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/resources/SysFont.h"
#include "engine/widgets/BoxPainting.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {

// The listener is called without a null check, so it must be valid whenever events or ticks
// arrive.
ButtonWidget::ButtonWidget(int buttonId, ButtonListener* buttonListener) : id(buttonId), listener(buttonListener) {
  hasTransparency = true;
  static const int kColours[][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};
  SetPaletteRGB(kColours, 6);
}

// A rectangle alone counts as a face, because PaintFace cuts it out of the normal image.
bool ButtonWidget::HasFace(const Image* image, const IntRect& source) const {
  return image != nullptr || source.width != 0;
}

// A rectangle with a width takes precedence over the image passed in, so one normal image can hold
// the faces of several states.
void ButtonWidget::PaintFace(Graphics& graphics, Image* image, const IntRect& source, int px, int py) {
  if (source.width != 0) {
    if (normalImage) graphics.PaintImagePart(*normalImage, px, py, source);
  } else if (image) {
    graphics.PaintImage(*image, px, py);
  }
}

// The button keeps its own clone, so the caller's font need not outlive the call.
void ButtonWidget::UseFont(const Font& newFont) { font = newFont.Clone(); }

bool ButtonWidget::IsShownPressed() const { return pressed && hovered && !disabled; }

void ButtonWidget::EnsureLabelFont(const char* faceName, int pointSize, int characterSet) {
  // A font that is already set stays, so these arguments matter only for the first label painted
  // without one.
  if (font || label.empty()) return;
  font =
      std::make_unique<SysFont>(SysFont::kStandardDotsPerInch, faceName, pointSize, characterSet, false, false, false);
}

void ButtonWidget::Tick() {
  Widget::Tick();
  if (pressed && hovered) listener->OnButtonHeld(id);
  if (!pressed && !hovered && hoverFade > 0.0) {
    // A step of 0.25 takes a full fade to 0 in four ticks; a step of 0 ends it at once.
    hoverFade = fadeOutStep > 0.0 ? std::max(0.0, hoverFade - fadeOutStep) : 0.0;
    Invalidate();
  }
  if (hovered && fadeInStep > 0.0 && hoverFade < 1.0) {
    hoverFade = std::min(1.0, hoverFade + fadeInStep);
    Invalidate();
  }
}

// Returns 0 while Tick has a hold to report or a fade to advance. A condition added to Tick but
// not here could leave its work undone while the button counts as quiet.
int ButtonWidget::QuietUpdates() const {
  const bool held = pressed && hovered;
  const bool fadingOut = !pressed && !hovered && hoverFade > 0.0;
  const bool fadingIn = hovered && fadeInStep > 0.0 && hoverFade < 1.0;
  return held || fadingOut || fadingIn ? 0 : kQuietForever;
}

void ButtonWidget::InvalidateOnHoverChange() {
  // Skips the repaint when hovering changes nothing visible: no press offset, no hover face and
  // equal label colours.
  if (pressed || overImage || overRect.width != 0 || PaletteEntry(kLabelColour) != PaletteEntry(kHoverLabelColour)) {
    Invalidate();
  }
}

void ButtonWidget::OnPointerEnter() {
  // Drops the rest of a fade-out; otherwise Paint would go on drawing the hover face half
  // transparent, with no fade-in to complete it.
  if (fadeInStep == 0.0 && hoverFade > 0.0) hoverFade = 0.0;
  InvalidateOnHoverChange();
  listener->OnButtonHover(id);
}

void ButtonWidget::OnPointerLeave() {
  if (fadeOutStep == 0.0 && hoverFade > 0.0) hoverFade = 0.0;
  // Without a fade-in, hoverFade stays 0 while hovered, so the fade-out must first be set to full
  // strength.
  if (fadeOutStep > 0.0 && hoverFade == 0.0) hoverFade = 1.0;
  InvalidateOnHoverChange();
  listener->OnButtonUnhover(id);
}

void ButtonWidget::OnPointerMove(int px, int py) { listener->OnButtonPointerMove(id, px, py); }

void ButtonWidget::OnButtonDown(int px, int py, int button, int clicks) {
  Widget::OnButtonDown(px, py, button, clicks);
  listener->OnButtonPressedClicks(id, clicks);
  Invalidate();
}

// A release away from the button, or while the application lacks the focus, is no click.
void ButtonWidget::OnButtonUp(int, int, int, int) {
  // A button that belongs to no manager reports no click either.
  if (hovered && Manager() && Manager()->AppHasFocus()) listener->OnButtonClicked(id);
  Invalidate();
}

void ButtonWidget::Paint(Graphics& graphics) {
  if (noDraw) return;
  EnsureLabelFont("Arial Unicode MS", 10, kAnsiCharset);
  // On two bools != is an exclusive or: an inverted button looks pressed at rest and raised while
  // held.
  const bool shownPressed = IsShownPressed() != inverted;
  int labelX = 0;
  int labelY = 0;
  if (font) {
    const int textWidth = font->MeasureText(label);
    // Justification 0 centres, 1 aligns right and any other value aligns left: a 40 pixel label in
    // a 100 pixel button starts at 30, 60 or 0.
    labelX = labelJustification == 0 ? (width - textWidth) / 2 : labelJustification == 1 ? width - textWidth : 0;
    // This is a baseline rather than a top edge: height 30 and ascent 12 give (30 - 2 + 12 - 1) /
    // 2 = 19.
    labelY = (height - font->Ascent() / 6 + font->Ascent() - 1) / 2;
    graphics.UseFont(font.get());
  }
  // A hover or disabled image alone does not select the image look.
  if (!normalImage && !downImage) {
    PaintDrawnLook(graphics, shownPressed, labelX, labelY);
  } else {
    PaintImageLook(graphics, shownPressed, labelX, labelY);
  }
}

void ButtonWidget::PaintLabel(Graphics& graphics, int colourIndex, int labelAlpha, int px, int py) {
  if (!font) return;
  RgbaColor colour = PaletteEntry(colourIndex);
  // Replaces the palette's alpha, so the image look can fade the label along with the face.
  colour.alpha = labelAlpha;
  graphics.SetPaintColor(colour);
  graphics.PaintText(label, px, py);
}

void ButtonWidget::PaintDrawnLook(Graphics& graphics, bool shownPressed, int labelX, int labelY) {
  const auto box = [&](int colourIndex, int bx, int by, int bw, int bh) {
    FillBox(graphics, PaletteEntry(colourIndex), bx, by, bw, bh);
  };
  if (!noFrame) box(kFaceColour, 0, 0, width, height);
  const int labelColour = hovered ? kHoverLabelColour : kLabelColour;
  if (shownPressed) {
    if (!noFrame) {
      // The dark and light edges swap sides when pressed, and the label moves by one pixel to
      // match. The top and left strips stop one pixel short, leaving those corners to the bottom
      // and right strips.
      box(kDarkEdgeColour, 0, 0, width - 1, 1);
      box(kDarkEdgeColour, 0, 0, 1, height - 1);
      box(kLightEdgeColour, 0, height - 1, width, 1);
      box(kLightEdgeColour, width - 1, 0, 1, height);
      box(kShadowColour, 1, 1, width - 3, 1);
      box(kShadowColour, 1, 1, 1, height - 3);
    }
    PaintLabel(graphics, labelColour, PaletteEntry(labelColour).alpha, labelX + 1, labelY + 1);
  } else {
    if (!noFrame) {
      box(kLightEdgeColour, 0, 0, width - 1, 1);
      box(kLightEdgeColour, 0, 0, 1, height - 1);
      box(kDarkEdgeColour, 0, height - 1, width, 1);
      box(kDarkEdgeColour, width - 1, 0, 1, height);
      box(kShadowColour, 1, height - 2, width - 2, 1);
      box(kShadowColour, width - 2, 1, 1, height - 2);
    }
    PaintLabel(graphics, labelColour, PaletteEntry(labelColour).alpha, labelX, labelY);
  }
}

void ButtonWidget::PaintImageLook(Graphics& graphics, bool shownPressed, int labelX, int labelY) {
  const bool translucent = faceAlpha < 255;
  if (translucent) {
    graphics.SetTintImages(true);
    // White keeps the image's own colours, so only the alpha takes effect.
    graphics.SetPaintColor(RgbaColor(255, 255, 255, faceAlpha));
  }
  const bool hasNormal = HasFace(normalImage, normalRect);
  const bool hasOver = HasFace(overImage, overRect);
  if (shownPressed) {
    if (HasFace(downImage, downRect)) {
      PaintFace(graphics, downImage, downRect, 0, 0);
    } else if (hasOver) {
      // Without a pressed face, the hover face or else the normal one is shifted by one pixel to
      // suggest the press, in step with the label.
      PaintFace(graphics, overImage, overRect, 1, 1);
    } else {
      PaintFace(graphics, normalImage, normalRect, 1, 1);
    }
    PaintLabel(graphics, kHoverLabelColour, faceAlpha, labelX + 1, labelY + 1);
  } else {
    if (disabled && HasFace(disabledImage, disabledRect)) {
      PaintFace(graphics, disabledImage, disabledRect, 0, 0);
    } else if (hoverFade > 0.0 && hasOver) {
      // The normal face is needed underneath only during a partial fade; at 0.5 the hover face
      // goes over it with alpha 127.
      if (hasNormal && hoverFade < 1.0) PaintFace(graphics, normalImage, normalRect, 0, 0);
      graphics.SetTintImages(true);
      graphics.SetPaintColor(RgbaColor(255, 255, 255, static_cast<int>(hoverFade * 255)));
      PaintFace(graphics, overImage, overRect, 0, 0);
      graphics.SetTintImages(false);
    } else if ((hovered || pressed) && hasOver) {
      // Including pressed keeps the hover face while the pointer is dragged off a held button.
      PaintFace(graphics, overImage, overRect, 0, 0);
    } else if (hasNormal) {
      PaintFace(graphics, normalImage, normalRect, 0, 0);
    }
    PaintLabel(graphics, hovered ? kHoverLabelColour : kLabelColour, faceAlpha, labelX, labelY);
  }
  // Tinting is context state, so it is switched off again for whatever is painted next.
  if (translucent) graphics.SetTintImages(false);
}

}  // namespace Lumo
