/*
 * Plays one animation over a checkerboard, with a status strip at the bottom. Ticks and the step
 * key go through the same Step, which counts the update and asks for a repaint, so the number in
 * the strip covers both. Restart sets the count back to 0 and so makes room for a full run up to
 * the limit.
 */
#include "tools/fxview/FxViewScreen.h"

#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RgbaColor.h"
#include "platform/KeyCodes.h"

namespace Lumo {
namespace {

constexpr int kSquare = 16;
constexpr RgbaColor kLightSquare(0x4A, 0x4A, 0x4A);
constexpr RgbaColor kDarkSquare(0x36, 0x36, 0x36);
constexpr int kStatusHeight = 20;

}  // namespace

FxViewScreen::FxViewScreen(std::unique_ptr<AnimObject2> animation, std::string name, int screenWidth, int screenHeight,
                           int updateLimit)
    : animation_(std::move(animation)),
      name_(std::move(name)),
      font_("DejaVu Sans", 9, false, false, false),
      updateLimit_(updateLimit) {
  // Restart reads width and height, so the bounds are set first.
  SetBounds(0, 0, screenWidth, screenHeight);
  Restart();
}

void FxViewScreen::Restart() {
  // Centred in the area above the strip: a 360 by 290 window gives 180, 135.
  animation_->SetPosition(static_cast<float>(width / 2), static_cast<float>((height - kStatusHeight) / 2));
  animation_->Reset();
  updates_ = 0;
  Invalidate();
}

void FxViewScreen::Step() {
  animation_->Update();
  ++updates_;
  Invalidate();
}

void FxViewScreen::Tick() {
  Widget::Tick();
  if (paused_ || (updateLimit_ > 0 && updates_ >= updateLimit_)) return;
  Step();
}

void FxViewScreen::OnKeyPressed(int keyCode) {
  switch (keyCode) {
    case 'R':
      Restart();
      break;
    case 'P':
    case Platform::kVkSpace:
      paused_ = !paused_;
      Invalidate();
      break;
    case 'S':
    case Platform::kVkRight:
      // Calls Step directly, so a paused animation can be stepped past the update limit.
      if (paused_) Step();
      break;
    case 'T':
      transformed_ = !transformed_;
      Invalidate();
      break;
    default:
      Widget::OnKeyPressed(keyCode);
      break;
  }
}

void FxViewScreen::Paint(Graphics& graphics) {
  for (int top = 0; top < height - kStatusHeight; top += kSquare) {
    for (int left = 0; left < width; left += kSquare) {
      graphics.SetPaintColor((left / kSquare + top / kSquare) % 2 == 0 ? kLightSquare : kDarkSquare);
      graphics.PaintBox(left, top, kSquare, kSquare);
    }
  }
  // The last row of squares may reach into the strip, by 2 pixels at height 290, and the strip
  // painted later covers it. The clip keeps the animation out of the strip.
  graphics.SetClip(0, 0, width, height - kStatusHeight);
  if (transformed_) {
    animation_->DrawTransformed(graphics);
  } else {
    animation_->Draw(graphics);
  }
  graphics.ResetClip();

  graphics.SetPaintColor(RgbaColor(0x2A, 0x1E, 0x1A));
  graphics.PaintBox(0, height - kStatusHeight, width, kStatusHeight);
  graphics.SetPaintColor(RgbaColor(0xF4, 0xEB, 0xD9));
  graphics.UseFont(&font_);
  graphics.PaintText(Status(), 6, height - 6);
}

std::wstring FxViewScreen::Status() const {
  const AnimObject2& a = *animation_;
  // The order of the tests decides: an animation that has ended reads as ended even while paused,
  // and a held one that is paused reads as paused.
  const std::wstring state = a.IsDead() ? L"ended" : paused_ ? L"paused" : a.held ? L"holding" : L"playing";
  return WidenString(name_) + L"  frame " + std::to_wstring(a.frame + 1) + L"/" + std::to_wstring(a.frameCount) +
         L"  update " + std::to_wstring(updates_) + L"  " + state + (transformed_ ? L"" : L"  plain") + L"   R P S T";
}

}  // namespace Lumo
