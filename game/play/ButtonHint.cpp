/*
 * A hint button that goes out of use after a click and recharges over a set number of updates.
 * OnClickUp starts the countdown, Tick runs it down and tells the listener at zero, and Reset ends
 * it early. Meanwhile the face is painted in two parts, the normal look growing from the left over
 * the disabled one. QuietUpdates and PlainUpdates work out from the same countdown how long the
 * picture stays the same and how long the listener is left alone.
 */
#include "game/play/ButtonHint.h"

#include <algorithm>
#include <cstdint>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/resources/SysFont.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {
namespace {

// A face as ButtonWidget::PaintFace finds it: a part of the normal image when the rectangle
// has a width, else the image whole.
struct Face {
  Image* image = nullptr;
  IntRect source;
};

Face FaceOf(Image* normalImage, Image* image, const IntRect& rect) {
  if (rect.width != 0) return {normalImage, rect};
  if (!image) return {};
  return {image, IntRect(0, 0, image->PixelWidth(), image->PixelHeight())};
}

// Paints the face's columns from .. to - 1 at their place in the button.
void PaintFaceColumns(Graphics& graphics, const Face& face, int from, int to) {
  // A face can be narrower than the button; without the limit, the part would reach beyond its
  // source rectangle.
  to = std::min(to, face.source.width);
  if (!face.image || to <= from) return;
  graphics.PaintImagePart(*face.image, from, 0,
                          IntRect(face.source.x + from, face.source.y, to - from, face.source.height));
}

}  // namespace

ButtonHint::ButtonHint(int buttonId, ButtonListener* buttonListener) : ButtonWidget(buttonId, buttonListener) {}

void ButtonHint::CopyLookFrom(const ButtonWidget& control) {
  SetBoundsRect(control.BoundsRect());
  normalRect = control.normalRect;
  overRect = control.overRect;
  downRect = control.downRect;
  disabledRect = control.disabledRect;
  normalImage = control.normalImage;
  overImage = control.overImage;
  downImage = control.downImage;
  disabledImage = control.disabledImage;
  handCursor = control.handCursor;
  SetPaletteEntry(kLabelColour, control.PaletteEntry(kLabelColour));
  SetPaletteEntry(kHoverLabelColour, control.PaletteEntry(kHoverLabelColour));
  if (control.font) UseFont(*control.font);
  label = control.label;
}

bool ButtonHint::ReleaseIsClick() const { return hovered && Manager() && Manager()->AppHasFocus(); }

void ButtonHint::OnClickUp(int px, int py, int clickCode) {
  // A press dragged off the button is no use of the hint, so it does not cost a recharge.
  if (!disabled && ReleaseIsClick()) {
    // The recharge is set up before the base class handles the release, so a Reset made during
    // that handling is not overwritten.
    disabled = true;
    countdown = rechargeLength;
    Invalidate();
  }
  ButtonWidget::OnClickUp(px, py, clickCode);
}

void ButtonHint::Tick() {
  // Clearing countingOn freezes the recharge without losing it, as happens while the board is
  // paused.
  if (countingOn && disabled && countdown > 0) {
    --countdown;
    Invalidate();
    if (countdown == 0) {
      // The listener is told while the button is still disabled; only then is it enabled again.
      listener->OnButtonTimeout(id);
      SetInactive(false);
    }
  }
  ButtonWidget::Tick();
}

// Makes the hint usable at once and, unlike a countdown that runs out, does not call
// OnButtonTimeout.
void ButtonHint::Reset() {
  SetInactive(false);
  countdown = 0;
}

int ButtonHint::QuietUpdates() const {
  const int still = ButtonWidget::QuietUpdates();
  if (!(countingOn && disabled && countdown > 0)) return still;
  const int split = ChargedWidthAt(countdown);
  int quiet = 0;
  // Looks ahead one update at a time until the split moves by a pixel. With width 50,
  // rechargeLength 200 and countdown 200, the split stays 0 for three updates and becomes 1 on the
  // fourth, so the result is 3 if the limits allow it.
  while (quiet < std::min(still, kQuietLookAhead)) {
    const int remaining = countdown - (quiet + 1);
    // The update that reaches zero calls the listener and changes the look, so it never counts as
    // quiet.
    if (remaining <= 0 || ChargedWidthAt(remaining) != split) break;
    ++quiet;
  }
  return quiet;
}

// Stops one short of the update that calls the listener: a countdown of 5 gives 4.
int ButtonHint::PlainUpdates() const { return countingOn && disabled && countdown > 0 ? countdown - 1 : kQuietForever; }

int ButtonHint::ChargedWidthAt(int remaining) const {
  // Without a recharge length the button counts as fully charged, which also avoids a division by
  // zero below.
  if (rechargeLength <= 0) return width;
  const int64_t charged = std::clamp(rechargeLength - remaining, 0, rechargeLength);
  // Multiplied in 64 bits before dividing, to keep precision without overflow. With rechargeLength
  // 200, 150 remaining and width 60, this is 50 * 60 / 200 = 15 columns.
  return static_cast<int>(charged * width / rechargeLength);
}

void ButtonHint::Paint(Graphics& graphics) {
  if (noDraw) return;
  // Without a disabled face there is nothing to split, so the base class paints the button.
  if (disabled && HasFace(disabledImage, disabledRect)) {
    PaintRechargingFace(graphics);
  } else {
    ButtonWidget::Paint(graphics);
  }
}

// The disabled look of ButtonWidget::Paint with the face split at the charged width.
void ButtonHint::PaintRechargingFace(Graphics& graphics) {
  EnsureLabelFont("Arial Unicode MS", 10, kAnsiCharset);
  const bool translucent = faceAlpha < 255;
  if (translucent) {
    graphics.SetTintImages(true);
    graphics.SetPaintColor(RgbaColor(255, 255, 255, faceAlpha));
  }
  const int split = ChargedWidth();
  PaintFaceColumns(graphics, FaceOf(normalImage, normalImage, normalRect), 0, split);
  PaintFaceColumns(graphics, FaceOf(normalImage, disabledImage, disabledRect), split, width);
  if (font) {
    const int textWidth = font->MeasureText(label);
    const int labelX = labelJustification == 0   ? (width - textWidth) / 2
                       : labelJustification == 1 ? width - textWidth
                                                 : 0;
    // Centres the text using the font's ascent: height 30 and ascent 12 give (30 - 2 + 12 - 1) / 2
    // = 19.
    const int labelY = (height - font->Ascent() / 6 + font->Ascent() - 1) / 2;
    RgbaColor colour = PaletteEntry(hovered ? kHoverLabelColour : kLabelColour);
    colour.alpha = faceAlpha;
    graphics.UseFont(font.get());
    graphics.SetPaintColor(colour);
    graphics.PaintText(label, labelX, labelY);
  }
  // The tint is a setting of the shared graphics object and would otherwise colour whatever is
  // painted next.
  if (translucent) graphics.SetTintImages(false);
}

}  // namespace Lumo
