// What the pointer targets, the per-tick bookkeeping with the fades, and the drawing handed
// to the view part.

#include "game/board/Layout.h"
#include "game/board/LayoutListener.h"
#include "game/board/LayoutViewPart.h"

namespace Lumo {

void Layout_t::StartFade(int mode) {
  fadeMode_ = mode;
  fadeAlpha = mode == kFadingIn ? 0.0f : 255.0f;
}

// Without a tool only a free tile counts; with one, a covered plain tile does too.
bool Layout_t::IsTargetable(int item) const {
  return toolMode == kNoTool ? IsTileFree(item) : Item(item).First().type == TileType::kPlain;
}

void Layout_t::UpdateHover(int x, int y) {
  const int previous = target_;
  // pointed_ keeps whatever tile lies under the pointer, even when target_ is dropped below.
  target_ = pointed_ = TileAt(x, y);
  if (target_ >= 0 && !IsTargetable(target_)) target_ = -1;
  // Staying on the same target also reports null, and the glow is not restarted.
  if (target_ < 0 || target_ == previous) {
    Notify([](LayoutListener& l) { l.OnHoverChanged(nullptr); });
    return;
  }
  ShowHover(*Tile(target_));
}

void Layout_t::ShowHover(TileCell& tile) {
  if (view_) view_->HoverMoved(tile);
  Notify([&](LayoutListener& l) { l.OnHoverChanged(&tile); });
}

void Layout_t::Update() {
  ++tick_;
  // With 3 ticks left and a running combo, the third update clears both the bonus and the combo. A
  // combo of 0 ends the bonus at once.
  if (comboBonusTicks_ > 0 || (comboBonusOn_ && comboCount != 0)) {
    --comboBonusTicks_;
    if (comboBonusTicks_ <= 0 || comboCount == 0) {
      comboBonusOn_ = false;
      comboCount = 0;
    }
  }
  if (fadeMode_ == kFadingIn) {
    fadeAlpha += fadeStep;
    // Clamped to the exact end value: a step of 100 gives 100, 200, then 255 rather than 300.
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
  if (view_) view_->AdvanceHighlights();
  // Leftover snow keeps UpdateShuffle running even after the mode has returned to kNoShuffle.
  if (shuffleMode_ != kNoShuffle || (view_ && view_->HasShuffleEffects())) UpdateShuffle();
  if (view_) view_->AdvanceTileEffects();
}

// True only when no timer, fade, tool, shuffle, selection, target or view effect is active.
bool Layout_t::Still() const {
  const bool comboRunning = comboBonusTicks_ > 0 || (comboBonusOn_ && comboCount != 0);
  const bool viewMoves = view_ && (view_->HasShuffleEffects() || view_->HasTileEffects());
  return !comboRunning && fadeMode_ == kSteady && selected_ < 0 && target_ < 0 && shuffleMode_ == kNoShuffle &&
         toolMode == kNoTool && !viewMoves;
}

void Layout_t::Draw(Graphics& graphics) {
  if (view_) view_->Draw(graphics);
}

}  // namespace Lumo
