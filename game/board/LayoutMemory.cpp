#include "game/board/LayoutMemory.h"

#include "engine/graphics/Graphics.h"
#include "fx/Truncate.h"
#include "game/app/Tileset.h"
#include "game/board/LayoutFile.h"
#include "game/board/LayoutListener.h"
#include "game/board/UngroupedKinds.h"

namespace Lumo {

bool LayoutMemory_t::AcceptsLayout(const LayoutFile& file, std::string& error) const {
  // A face-down tool tile could not be told from the others.
  for (const LayoutTileLine& line : file.tiles) {
    const int type = line.typePlusOne - 1;
    if (type != TileType::kPlain && type != TileType::kSpecial && type != TileType::kGoal) {
      error = "the memory mode plays no tool tiles";
      return false;
    }
  }
  return true;
}

bool LayoutMemory_t::Load(const std::string& fileName) {
  revealed_ = -1;
  revealTicks_ = 0;
  matched_ = false;
  return Layout_t::Load(fileName);
}

bool LayoutMemory_t::KindsMatch(int a, int b, bool byKind) {
  return byKind ? UngroupedKindsMatch(a, b) : UngroupedKindsMatch(Item(a).First().kind, Item(b).First().kind);
}

bool LayoutMemory_t::IsTileFree(int item) { return IsUncovered(item); }

void LayoutMemory_t::UpdateHover(int x, int y) {
  // While the second pick is shown the pointer changes nothing.
  if (revealTicks_ >= 1) return;
  const int previous = target_;
  target_ = pointed_ = TileAt(x, y);
  if (target_ >= 0 && toolMode != kNoTool && Item(target_).First().type != TileType::kPlain && target_ != toolTile_) {
    target_ = -1;
  }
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

bool LayoutMemory_t::ProcessClick(int /*x*/, int /*y*/) {
  // A covered tile is never shown: the second pick, like the first, must be uncovered.
  if (selected_ >= 0 && target_ >= 0 && target_ != selected_ && toolMode == kNoTool && IsUncovered(target_)) {
    matched_ = CanRemovePair(target_, selected_);
    revealTicks_ = kRevealTicks;
    revealed_ = target_;
    if (!matched_) Notify([](LayoutListener& l) { l.OnSelectionRejected(); });
    return true;
  }
  if (toolMode != kNoTool) return false;
  if (target_ >= 0 && IsUncovered(target_)) {
    selected_ = target_;
    target_ = -1;
    NotifySelection();
    return true;
  }
  Notify([](LayoutListener& l) { l.OnSelectionRejected(); });
  return false;
}

void LayoutMemory_t::Update() {
  Layout_t::Update();
  if (revealTicks_ <= 0) return;
  if (--revealTicks_ > 0) return;
  if (matched_) {
    RemoveSelectedPair();
    return;
  }
  selected_ = -1;
  revealed_ = -1;
}

void LayoutMemory_t::RemoveSelectedPair() {
  currentStep_.clear();
  RemoveTile(revealed_, LayoutHistoryRecord::kRemovedOrChanged, true, true);
  RemoveTile(selected_, LayoutHistoryRecord::kRemovedOrChanged, true, true);
  TileCell* first = Tile(selected_);
  Notify([&](LayoutListener& l) { l.OnTileRemoved(first); });
  history_.push_back(currentStep_);
  // The pointer's tile has left the board: a click before the pointer moves takes nothing.
  revealed_ = selected_ = target_ = pointed_ = -1;
  FindFreePairs();
  hintIndex_ = -1;
  matched_ = false;
  Notify([](LayoutListener& l) { l.OnRemovalFinished(); });
}

void LayoutMemory_t::Draw(Graphics& graphics) {
  const RgbaColor colour(255, 255, 255, TruncateToInt(fadeAlpha));
  Tileset* tileset = CurrentTileset();
  const TilesetEntry* backEntry = tileset ? tileset->EntryAt(kBackEntry) : nullptr;
  back_.SetImage(backEntry ? backEntry->spriteImage.get() : nullptr);
  back_.centred = false;
  back_.color = colour;
  for (std::size_t layer = 0; layer < drawLists_.size(); ++layer) {
    for (TileCell* cell : drawLists_[layer]) {
      if (!cell->present || !cell->image || !cell->visible) continue;
      Notify([&](LayoutListener& l) { l.DrawTileEffects(graphics, cell); });
      if (cell->itemIndex == selected_ || cell->itemIndex == revealed_) {
        cell->image->color = colour;
        cell->image->Draw(graphics, 255.0f);
      } else {
        back_.x = cell->centreX - kImageCentreX;
        back_.y = cell->centreY - kImageCentreY;
        back_.Draw(graphics, 255.0f);
      }
      if (cell->effect) {
        cell->effect->factor = fadeAlpha;
        cell->effect->Draw(graphics);
      }
      if (shadeOn && ShouldShadeTile(*cell, cell->itemIndex)) {
        shade_.color = colour;
        shade_.x = cell->centreX;
        shade_.y = cell->centreY;
        shade_.Draw(graphics, 255.0f);
      }
      if (cell->shuffleEffect) cell->shuffleEffect->DrawTransformed(graphics);
      if (cell->itemIndex == target_ && cell->itemIndex != selected_) {
        hover_.SetColorAllFrames(colour);
        hover_.Draw(graphics);
      }
    }
    const int drawnLayer = static_cast<int>(layer);
    Notify([&](LayoutListener& l) { l.DrawLayerEffects(drawnLayer, graphics); });
  }
}

}  // namespace Lumo
