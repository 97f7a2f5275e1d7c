// What the pointer targets, the per-tick bookkeeping with the fades, and the tiles drawn.

#include "engine/graphics/Graphics.h"
#include "fx/Truncate.h"
#include "game/board/Layout.h"
#include "game/board/LayoutListener.h"

namespace Lumo {

// Fading in starts from 0 and any other mode from 255; Update then moves the value by fadeStep
// each tick.
void Layout_t::StartFade(int mode) {
  fadeMode_ = mode;
  fadeAlpha = mode == kFadingIn ? 0.0f : 255.0f;
}

void Layout_t::UpdateHover(int x, int y) {
  const int previous = target_;
  target_ = pointed_ = TileAt(x, y);
  if (target_ >= 0) {
    const int type = Item(target_).First().type;
    // Normal play targets free tiles; a tool may take any tile without a type, covered
    // or not.
    if (toolMode == kNoTool ? !IsTileFree(target_) : type != TileType::kPlain) target_ = -1;
  }
  // Staying on the same tile also reports null, but target_ is kept and the hover animation runs
  // on; only a new target restarts it below.
  if (target_ < 0 || target_ == previous) {
    Notify([](LayoutListener& l) { l.OnHoverChanged(nullptr); });
    return;
  }
  TileCell* tile = Tile(target_);
  BindHoverPicture();
  hover_.SetPosition(tile->centreX, tile->centreY);
  hover_.Reset();
  Notify([&](LayoutListener& l) { l.OnHoverChanged(tile); });
}

void Layout_t::Update() {
  ++tick_;
  // The remaining ticks count down here. The combo ends when they run out, or on the next tick
  // once comboCount is 0, as after a new deal.
  if (comboBonusTicks_ > 0 || (comboBonusOn_ && comboCount != 0)) {
    --comboBonusTicks_;
    if (comboBonusTicks_ <= 0 || comboCount == 0) {
      comboBonusOn_ = false;
      comboCount = 0;
    }
  }
  if (fadeMode_ == kFadingIn) {
    fadeAlpha += fadeStep;
    // A step may overshoot: with a step of 10 the value goes from 250 to 260 and is held at 255,
    // so the alpha stays in range.
    if (fadeAlpha >= 255.0f) {
      fadeAlpha = 255.0f;
      fadeMode_ = kSteady;
    }
  } else if (fadeMode_ == kFadingOut) {
    fadeAlpha -= fadeStep;
    if (fadeAlpha <= 0.0f) {
      fadeAlpha = 0.0f;
      fadeMode_ = kSteady;
    }
  }
  if (selected_ >= 0) selection_.Update();
  if (target_ >= 0) hover_.Update();
  // The second condition keeps the updates going for effects that are still listed when no shuffle
  // mode is set.
  if (shuffleMode_ != kNoShuffle || !shuffleEffects_.empty()) UpdateShuffle();
  for (int i = 0; i < itemCount_; ++i) {
    TileCell& first = Item(i).First();
    if (!first.effect) continue;
    first.effect->Update();
    if (first.effect->IsDead()) first.effect.reset();
  }
}

// Draws the layers from 0 up, so higher tiles cover lower ones. Within a tile the order matters
// too: what lies under it, its picture, its effect, the shade, the shuffle effect, and the hover
// or selection frame on top.
void Layout_t::Draw(Graphics& graphics) {
  const RgbaColor colour(255, 255, 255, TruncateToInt(fadeAlpha));
  for (std::size_t layer = 0; layer < drawLists_.size(); ++layer) {
    for (TileCell* cell : drawLists_[layer]) {
      if (!cell->present || !cell->image || !cell->visible) continue;
      Notify([&](LayoutListener& l) { l.DrawTileEffects(graphics, cell); });
      cell->image->color = colour;
      cell->image->Draw(graphics, 255.0f);
      if (cell->effect) {
        cell->effect->factor = fadeAlpha;
        cell->effect->Draw(graphics);
      }
      if (shadeOn && ShouldShadeTile(*cell, cell->itemIndex)) {
        shade_.color = colour;
        // One shade picture serves all the tiles, so it is moved to each before it is drawn.
        shade_.x = cell->centreX;
        shade_.y = cell->centreY;
        shade_.Draw(graphics, 255.0f);
      }
      if (cell->shuffleEffect) cell->shuffleEffect->DrawTransformed(graphics);
      // A tile that is both target and selected shows the selection alone.
      if (cell->itemIndex == target_ && cell->itemIndex != selected_) {
        hover_.SetColorAllFrames(colour);
        hover_.Draw(graphics);
      }
      if (cell->itemIndex == selected_) {
        selection_.SetColorAllFrames(colour);
        selection_.DrawTransformed(graphics);
      }
    }
    const int drawnLayer = static_cast<int>(layer);
    Notify([&](LayoutListener& l) { l.DrawLayerEffects(drawnLayer, graphics); });
  }
}

}  // namespace Lumo
