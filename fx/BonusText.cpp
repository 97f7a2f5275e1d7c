#include "fx/BonusText.h"

#include "engine/graphics/Graphics.h"
#include "fx/EffectContext.h"
#include "fx/Truncate.h"

namespace Lumo {
namespace {

constexpr int kFullUpdates = 49;
constexpr float kFadeStep = 4.0f;

}  // namespace

BonusText::BonusText(int amount, float atX, float atY) : y(atY), x(atX), text(std::to_wstring(amount)) {}

void BonusText::Update() {
  ++updates;
  if (updates > kFullUpdates) alpha -= kFadeStep;
  if (alpha <= 0.0f) dead = true;
}

void BonusText::Advance(float fraction) { y -= fraction; }

void BonusText::Draw(Graphics& graphics) {
  graphics.UseFont(EffectContext::Current().TableFont("FONT_DEFAULT"));
  RgbaColor shown = color;
  shown.alpha = TruncateToInt(alpha);
  graphics.SetPaintColor(shown);
  graphics.PaintText(text, TruncateToInt(x), TruncateToInt(y));
}

}  // namespace Lumo
