/*
 * Shows a number as rising text: Update counts the updates and lowers the alpha, Advance moves the
 * text up, and Draw paints it with the alpha reached so far.
 */
#include "fx/BonusText.h"

#include "engine/graphics/Graphics.h"
#include "fx/EffectHost.h"
#include "fx/Truncate.h"

namespace Lumo {
namespace {

constexpr int kFullUpdates = 49;
constexpr float kBonusFadeStep = 4.0f;

}  // namespace

BonusText::BonusText(const EffectHost& host, int amount, float atX, float atY)
    : y(atY), x(atX), text(std::to_wstring(amount)), host_(host) {}

void BonusText::Update() {
  ++updates;
  // Fading starts on update 50; after 64 such steps, on update 113, alpha is 255 - 256 = -1 and
  // the text dies.
  if (updates > kFullUpdates) alpha -= kBonusFadeStep;
  if (alpha <= 0.0f) dead = true;
}

void BonusText::Advance(float fraction) { y -= fraction; }

void BonusText::Draw(Graphics& graphics) {
  graphics.UseFont(host_.TableFont("FONT_DEFAULT"));
  RgbaColor shown = color;
  shown.alpha = TruncateToInt(alpha);
  graphics.SetPaintColor(shown);
  graphics.PaintText(text, TruncateToInt(x), TruncateToInt(y));
}

}  // namespace Lumo
