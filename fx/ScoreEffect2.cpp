/*
 * Shows a score as text that Advance lifts and Update holds, then fades until dead is set; after
 * that all three methods do nothing.
 */
#include "fx/ScoreEffect2.h"

#include "engine/graphics/Graphics.h"
#include "fx/EffectHost.h"
#include "fx/Truncate.h"

namespace Lumo {
namespace {

constexpr int kFadeFromUpdate = 40;
constexpr float kScoreFadeStep = 4.0f;

}  // namespace

ScoreEffect2::ScoreEffect2(const EffectHost& host, const ScoreRecord& record)
    : text(std::to_wstring(record.amount)),
      x(static_cast<float>(record.x)),
      y(static_cast<float>(record.y)),
      amount(record.amount),
      host_(host) {}

void ScoreEffect2::Update() {
  if (dead) return;
  ++updates;
  // Until now fadeStep was 0 and the subtraction below changed nothing. From 255 at 4 per update
  // it takes 64 updates, the 40th to the 103rd, to reach 0.
  if (updates >= kFadeFromUpdate) fadeStep = kScoreFadeStep;
  alpha -= fadeStep;
  if (alpha <= 0.0f) {
    alpha = 0.0f;
    dead = true;
  }
}

void ScoreEffect2::Advance(float fraction) {
  if (!dead) y -= fraction * 0.5f;
}

void ScoreEffect2::Draw(Graphics& graphics) {
  if (dead) return;
  graphics.SaveState();
  graphics.UseFont(host_.TableFont("FONT_NUMBERS"));
  graphics.SetTintImages(true);
  graphics.SetPaintColor(RgbaColor(255, 255, 255, TruncateToInt(alpha)));
  graphics.PaintText(text, TruncateToInt(x), TruncateToInt(y));
  graphics.RestoreState();
}

}  // namespace Lumo
