/*
 * Holds the tiles of the board and answers which of them are covered, free, hit by a point or
 * matching. An item's presence, type and picture are read from its First cell, while the tests for
 * covered and open tiles read the grid, so the grid must agree with the items before they are
 * asked; RebuildGrid brings that about. UpdateVisibility and RecountTiles store results that go
 * stale when tiles change. Pictures are borrowed from the current tileset, and the board also
 * works without a tileset or an attached view.
 */
#include "game/board/Layout.h"

#include <algorithm>

#include "game/app/Tileset.h"
#include "game/app/TilesetList.h"
#include "game/board/LayoutListener.h"
#include "game/board/LayoutViewPart.h"

namespace Lumo {
namespace {

constexpr int kBoardLeft = 14;
constexpr int kBoardTop = 85;
constexpr int kHalfCellWidth = 24;
constexpr int kHalfCellHeight = 31;
constexpr int kLayerShiftX = 6;
constexpr int kLayerShiftY = 5;
// Kinds from this value up have no group: only equal ones match.
constexpr int kFirstUngroupedValue = 44;
constexpr int kPreviewEntry = 49;

// Rounds down for negative values too: FloorDiv(-1, 24) is -1 where plain division gives 0. TileAt
// needs this for points left of or above the board.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

}  // namespace

Layout_t::Layout_t() {
  for (int i = 0; i < kMaxItems; ++i) {
    for (TileCell& cell : Item(i).cells) cell.itemIndex = i;
  }
}

Layout_t::~Layout_t() = default;

IntRect Layout_t::ScreenPosition(int layer, int row, int column) {
  // Each layer is drawn 6 pixels further right and 5 higher than the one below. Layer 1, row 2,
  // column 3 gives x = 14 + 72 + 6 = 92 and y = 85 + 62 - 5 = 142.
  return IntRect(kBoardLeft + kHalfCellWidth * column + kLayerShiftX * layer,
                 kBoardTop + kHalfCellHeight * row - kLayerShiftY * layer, 51, 64);
}

// Null only for an index outside the item slots; a removed tile is still returned, so look at
// present.
TileCell* Layout_t::Tile(int item) { return item >= 0 && item < kMaxItems ? &Item(item).First() : nullptr; }

void Layout_t::ResetItems() {
  grid_.Clear();
  for (int i = 0; i < kMaxItems; ++i) {
    for (TileCell& cell : Item(i).cells) {
      cell.present = false;
      cell.column = cell.row = cell.layer = 0;
      cell.itemIndex = i;
    }
  }
  if (view_) view_->EndTileEffects();
}

void Layout_t::InitResources() {
  ResetItems();
  if (view_) view_->LoadPictures();
}

void Layout_t::AttachView(std::unique_ptr<LayoutViewPart> view) { view_ = std::move(view); }

// Lighter than ResetItems: the cells keep their places and the grid is left as it is. With the
// item count at 0, a following RebuildGrid empties the grid.
void Layout_t::ClearTiles() {
  for (int i = 0; i < kMaxItems; ++i) Item(i).First().present = false;
  if (view_) view_->EndTileEffects();
  itemCount_ = 0;
}

void Layout_t::DeleteTileEffects() {
  if (view_) view_->EndTileEffects();
}

void Layout_t::ResetSelection() {
  tick_ = 0;
  comboCount = 0;
  // Goes back to 0 together with tick_; otherwise the last removal would lie ahead of the clock.
  lastRemovalTick_ = 0;
  comboBonusOn_ = false;
  comboBonusTicks_ = 0;
  target_ = selected_ = pointed_ = toolTile_ = -1;
  DeleteTileEffects();
}

void Layout_t::RebuildGrid() {
  grid_.Clear();
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& first = Item(i).First();
    // Removed tiles are passed over, which is what opens their neighbours and the tiles below
    // them.
    if (first.present) grid_.SetTile(first.layer, first.row, first.column, true);
  }
}

void Layout_t::RecountTiles() {
  tilesPresent_ = 0;
  for (int i = 0; i < itemCount_; ++i) tilesPresent_ += Item(i).First().present ? 1 : 0;
  // Other types count as present but not as to be cleared: 10 plain, 2 goal and 3 other tiles give
  // 15 present and 12 to clear.
  tilesToClear_ = CountRemainingTiles();
}

int Layout_t::CountNonGoalTiles() const {
  int count = 0;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& first = Item(i).First();
    if (first.present && first.type != TileType::kGoal) ++count;
  }
  return count;
}

int Layout_t::CountRemainingTiles() const {
  int count = 0;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& first = Item(i).First();
    if (first.present && (first.type == TileType::kPlain || first.type == TileType::kGoal)) ++count;
  }
  return count;
}

bool Layout_t::HasToolTiles() const {
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& first = Item(i).First();
    if (first.present && first.type != TileType::kPlain && first.type != TileType::kGoal) return true;
  }
  return false;
}

bool Layout_t::IsUncovered(int layer, int row, int column) const {
  // Nothing lies above the top layer, so the grid is not asked for a layer past the last.
  if (layer + 1 == layerCount_) return true;
  return grid_.TileCellsAre(layer + 1, row, column, false);
}

bool Layout_t::IsUncovered(int item) const {
  const TileCell& first = Item(item).First();
  return IsUncovered(first.layer, first.row, first.column);
}

bool Layout_t::IsSideOpen(int item) const {
  const TileCell& first = Item(item).First();
  const int layer = first.layer;
  const int row = first.row;
  const int column = first.column;
  // Column 0 has no half-cell to its left, so it counts as open and column - 1 is never looked up.
  if (column == 0) return true;
  // A tile spans two half-cells each way, so both rows are tested on a side: a tile at row 2,
  // column 4 looks at rows 2 and 3 in column 3 here and in column 6 below. The covering test
  // matters only to callers that do not ask IsUncovered themselves, as IsTileFree does.
  if (IsUncovered(item) && !grid_.Occupied(layer, row, column - 1) && !grid_.Occupied(layer, row + 1, column - 1)) {
    return true;
  }
  return !grid_.Occupied(layer, row, column + 2) && !grid_.Occupied(layer, row + 1, column + 2);
}

bool Layout_t::IsTileFree(int item) const { return IsUncovered(item) && IsSideOpen(item); }

bool Layout_t::IsHidden(int item) const {
  const TileCell& first = Item(item).First();
  if (first.column == 0 || first.layer + 1 == layerCount_) return false;
  // The layer above is drawn shifted right and up, so the block that hides a picture reaches one
  // half-cell further left and down. For row 2, column 4 that is rows 2 to 4 and columns 3 to 5,
  // and one gap among the nine keeps the tile visible.
  for (int row = first.row; row <= first.row + 2; ++row) {
    for (int column = first.column - 1; column <= first.column + 1; ++column) {
      if (!grid_.Occupied(first.layer + 1, row, column)) return false;
    }
  }
  return true;
}

bool Layout_t::IsTopExposed(int item) const {
  const TileCell& first = Item(item).First();
  if (first.layer + 1 >= layerCount_ - 1) return true;
  // A partly covered tile still counts as exposed, unlike in IsUncovered, where one occupied
  // half-cell is enough to cover it.
  return !grid_.TileCellsAre(first.layer + 1, first.row, first.column, true);
}

void Layout_t::UpdateVisibility() {
  for (int i = 0; i < itemCount_; ++i) {
    TileCell& first = Item(i).First();
    first.visible = first.present && !IsHidden(i);
  }
}

int Layout_t::FindItemAt(int layer, int row, int column) const {
  for (int i = 0; i < itemCount_; ++i) {
    const auto& cells = Item(i).cells;
    for (int c = 0; c < 3; ++c) {
      if (cells[c].layer == layer && cells[c].row == row && cells[c].column == column) return i;
    }
  }
  return -1;
}

int Layout_t::TileAt(int x, int y) const {
  // From the top layer down, so where pictures overlap the upper tile gets the point.
  for (int layer = layerCount_ - 1; layer >= 0; --layer) {
    // A half-cell can only answer for a tile whose top-left lies on it, left of it or
    // above it: the scan keeps to the half-cells near the point, in the same order, and
    // looks for the tile only where one of those places' pictures holds the point.
    const IntRect origin = ScreenPosition(layer, 0, 0);
    const int firstRow = std::max(0, FloorDiv(y - origin.y - (kTileHeight - 1), kHalfCellHeight));
    // For y = 155 on layer 0 the distance is 70, which lies in row 2, so the scan ends at row 3 or
    // at the last row of the board.
    const int lastRow = std::min(rowCount_ - 1, FloorDiv(y - origin.y, kHalfCellHeight) + 1);
    const int firstColumn = std::max(0, FloorDiv(x - origin.x - (kTileWidth - 1), kHalfCellWidth));
    const int lastColumn = std::min(columnCount_ - 1, FloorDiv(x - origin.x, kHalfCellWidth) + 1);
    const auto holds = [x, y, layer](int row, int column) {
      const IntRect place = ScreenPosition(layer, row, column);
      return x >= place.x && x < place.x + kTileWidth && y >= place.y && y < place.y + kTileHeight;
    };
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        if (!grid_.Occupied(layer, row, column)) continue;
        if (!holds(row, column) && !holds(row, column - 1) && !holds(row - 1, column)) continue;
        const int item = FindItemAt(layer, row, column);
        if (item < 0 || !Item(item).First().present) continue;
        const TileCell& first = Item(item).First();
        // The half-cell found need not be the tile's top-left one, so the point is tested again
        // against the tile's own place.
        const IntRect place = ScreenPosition(first.layer, first.row, first.column);
        if (x >= place.x && x < place.x + kTileWidth && y >= place.y && y < place.y + kTileHeight) return item;
      }
    }
  }
  return -1;
}

Tileset* Layout_t::CurrentTileset() const { return tilesets ? tilesets->Current() : nullptr; }

bool Layout_t::KindsMatch(int a, int b, bool byKind) const {
  // Kinds count from 1 and tileset entries from 0. With byKind set, a and b are kinds; otherwise
  // they are item indices.
  const int valueA = (byKind ? a : Item(a).First().kind) - 1;
  const int valueB = (byKind ? b : Item(b).First().kind) - 1;
  Tileset* tileset = CurrentTileset();
  const auto groupOf = [tileset](int value) {
    if (value >= kFirstUngroupedValue || !tileset) return 0;
    const TilesetEntry* entry = tileset->EntryAt(value);
    return entry ? entry->group : 0;
  };
  const int groupA = groupOf(valueA);
  const int groupB = groupOf(valueB);
  // Only groups 1 and 2 match across different kinds. Two different kinds that are both in group 3
  // do not match, while equal kinds do in any group.
  return (groupA == 1 && groupB == 1) || (groupA == 2 && groupB == 2) || valueA == valueB;
}

int Layout_t::FindEntryByType(int type) const {
  Tileset* tileset = CurrentTileset();
  if (!tileset) return 0;
  // Runs from the end, so the last entry of a type wins. The 0 returned when none is found looks
  // the same as a hit on entry 0.
  for (int i = tileset->EntryCount() - 1; i >= 0; --i) {
    if (tileset->EntryAt(i)->type == type) return i;
  }
  return 0;
}

void Layout_t::SetTileKind(int item, int kind) {
  if (kind == 0) return;
  TileItem& tile = Item(item);
  Tileset* tileset = CurrentTileset();
  TilesetEntry* entry = tileset ? tileset->EntryForKind(kind) : nullptr;
  tile.First().entry = entry;
  // Every cell gets the kind, but only the first one the picture entry. Kind 0 has returned above
  // and changes nothing.
  for (TileCell& cell : tile.cells) cell.kind = kind;
}

bool Layout_t::IsCleared() const {
  bool hasGoals = false;
  // Removed goal tiles count here too. A board that had goals is therefore cleared when the last
  // goal is gone, even with plain tiles left.
  for (int i = 0; i < itemCount_; ++i) hasGoals = hasGoals || Item(i).First().type == TileType::kGoal;
  const int mustGo = hasGoals ? TileType::kGoal : TileType::kPlain;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& first = Item(i).First();
    if (first.present && first.type == mustGo) return false;
  }
  return true;
}

bool Layout_t::ShouldShadeTile(const TileCell& cell, int item) const {
  if (cell.type == TileType::kGoal) return false;
  return !IsUncovered(item) || !IsSideOpen(item);
}

void Layout_t::ApplyTypePictures() {
  Tileset* tileset = CurrentTileset();
  for (int i = 0; i < itemCount_; ++i) {
    TileCell& first = Item(i).First();
    if (first.type == TileType::kPlain) continue;
    // A type without an entry of its own gets entry 0. SetTileKind writes the same field, so
    // calling it later puts the kind's picture back.
    TilesetEntry* entry = tileset ? tileset->EntryAt(FindEntryByType(first.type)) : nullptr;
    if (entry) first.entry = entry;
  }
}

void Layout_t::SetPreviewPictures() {
  Tileset* tileset = CurrentTileset();
  TilesetEntry* preview = tileset ? tileset->EntryAt(kPreviewEntry) : nullptr;
  for (int i = 0; i < itemCount_; ++i) {
    TileCell& first = Item(i).First();
    if (!first.present) continue;
    // Only the picture changes and the kind stays; without a tileset the entry becomes null.
    first.entry = preview;
  }
}

}  // namespace Lumo
