/*
 * Draws a button as bare text and animates its opacity. StartFade stores the value, target and
 * step; Tick moves the value until it reaches the target, QuietUpdates answers 0 for as long as
 * that lasts, and Paint puts the value into the alpha of shadow, label and underlines alike.
 */
#include "engine/widgets/HyperlinkWidget.h"

#include "engine/graphics/Graphics.h"
#include "engine/resources/SysFont.h"

namespace Lumo {

HyperlinkWidget::HyperlinkWidget(int linkId, ButtonListener* linkListener) : ButtonWidget(linkId, linkListener) {
  handCursor = true;
}

void HyperlinkWidget::StartFade(float value, float target, float step) {
  fadeValue = value;
  fadeTarget = target;
  fadeStep = step;
}

void HyperlinkWidget::Tick() {
  ButtonWidget::Tick();
  if (fadeStep == 0.0f || fadeValue == fadeTarget) return;
  fadeValue += fadeStep;
  // Overshoot lands on the target: 250 with step 10 and target 255 becomes 255. A step pointing
  // away from the target ends the fade on the first tick, as 100 with step 10 and target 50 gives
  // 110 and then 50.
  if ((fadeStep > 0.0f && fadeValue >= fadeTarget) || (fadeStep < 0.0f && fadeValue <= fadeTarget)) {
    fadeValue = fadeTarget;
  }
}

int HyperlinkWidget::QuietUpdates() const {
  return fadeStep != 0.0f && fadeValue != fadeTarget ? 0 : ButtonWidget::QuietUpdates();
}

// A link has no opaque background: what lies behind repaints with it.
void HyperlinkWidget::OnPointerEnter() {
  ButtonWidget::OnPointerEnter();
  InvalidateFully();
}

void HyperlinkWidget::OnPointerLeave() {
  ButtonWidget::OnPointerLeave();
  InvalidateFully();
}

void HyperlinkWidget::Paint(Graphics& graphics) {
  if (!font)
    font = std::make_unique<SysFont>(SysFont::kStandardDotsPerInch, "SansSerif", 10, kAnsiCharset, false, false, false);
  graphics.UseFont(font.get());
  const int textWidth = font->MeasureText(label);
  const int textX = alignment == 1 ? (width - textWidth) / 2 : alignment == 2 ? width - textWidth : 0;
  const int textY = wrapped ? (height - graphics.MeasureWrappedTextHeight(width, label, -1, nullptr)) / 2 - 1
                            : (font->Ascent() + height) / 2 - 1;
  // The fade value replaces the alpha of the colour fields.
  const int opacity = static_cast<int>(fadeValue);
  const auto withOpacity = [opacity](RgbaColor c) {
    c.alpha = opacity;
    return c;
  };
  const auto paintLabel = [&](const RgbaColor& c, int offsetX, int offsetY) {
    graphics.SetPaintColor(withOpacity(c));
    if (wrapped) {
      PaintWrapped(graphics, IntRect(offsetX, textY + offsetY, width, height), label, -1, alignment - 1);
    } else {
      graphics.PaintText(label, textX + offsetX, textY + offsetY);
    }
  };
  if (shadowOffsetX > 0 && shadowOffsetY > 0) paintLabel(shadowColour, shadowOffsetX, shadowOffsetY);
  paintLabel(hovered ? hoverColour : colour, 0, 0);
  // The underlines take the paint colour left by the label, drawn last.
  for (int i = 0; i < underlineCount; ++i) graphics.PaintBox(textX, textY + underlineOffset + i, textWidth, 1);
}

}  // namespace Lumo
