/*
 * Plays a face-down pairs game on top of the base layout. A first click selects a tile; a second
 * one fixes the verdict at once and starts a countdown, and Update acts on that verdict when the
 * countdown ends. The selected tile, the revealed tile, the ticks and the verdict are shared
 * between the click and the update, so they have to be set and cleared together.
 */
#include "game/board/LayoutMemory.h"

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
  // A reveal still counting down belongs to the old board and must not remove tiles from the new
  // one.
  revealed_ = -1;
  revealTicks_ = 0;
  matched_ = false;
  return Layout_t::Load(fileName);
}

bool LayoutMemory_t::KindsMatch(int a, int b, bool byKind) const {
  return byKind ? UngroupedKindsMatch(a, b) : UngroupedKindsMatch(Item(a).First().kind, Item(b).First().kind);
}

bool LayoutMemory_t::IsTileFree(int item) const { return IsUncovered(item); }

bool LayoutMemory_t::IsTargetable(int item) const {
  return toolMode == kNoTool || Item(item).First().type == TileType::kPlain || item == toolTile_;
}

void LayoutMemory_t::UpdateHover(int x, int y) {
  if (revealTicks_ < 1) Layout_t::UpdateHover(x, y);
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
    // With the target dropped, another click picks nothing until the hover has set a new target.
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
  // Set to 50, the counter lets 49 updates pass and the 50th settles the pick, once, since the
  // check above stops at 0.
  if (--revealTicks_ > 0) return;
  if (matched_) {
    RemoveSelectedPair();
    return;
  }
  selected_ = -1;
  revealed_ = -1;
}

// Takes the second tile from revealed_, not target_, because that is the tile the verdict was made
// for. Both removals go into one history step.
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

}  // namespace Lumo
