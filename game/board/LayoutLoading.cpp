// Loading a layout file, the draw and appear orders, and merging a second layout.

#include <algorithm>

#include "game/app/Tileset.h"
#include "game/board/Layout.h"
#include "game/board/LayoutFile.h"
#include "game/board/LayoutListener.h"

namespace Lumo {

// Presence is kept on the first cell alone, which is where the other methods read it.
void Layout_t::MakePresent(int item) { Item(item).First().present = true; }

// Gives the tile's 2 by 2 half-cells their places in the order top left, top right, bottom left,
// bottom right: for row 4 and column 6 the last one gets row 5, column 7. Only the item changes
// here. A caller that needs the grid to agree must set grid_ itself or call RebuildGrid
// afterwards.
void Layout_t::PlaceItem(int item, int layer, int row, int column) {
  TileItem& tile = Item(item);
  constexpr int kRowOffset[] = {0, 0, 1, 1};
  constexpr int kColumnOffset[] = {0, 1, 0, 1};
  for (int c = 0; c < 4; ++c) {
    tile.cells[c].layer = layer;
    tile.cells[c].row = row + kRowOffset[c];
    tile.cells[c].column = column + kColumnOffset[c];
  }
  const IntRect place = ScreenPosition(layer, row, column);
  tile.First().centreX = static_cast<float>(place.x + kImageCentreX);
  tile.First().centreY = static_cast<float>(place.y + kImageCentreY);
}

bool Layout_t::Load(const std::string& fileName) {
  ResetSelection();
  LayoutFile file;
  // Both checks come before the name, the counts and the items are touched, so a file that fails
  // either of them costs the current board no more than its selection.
  if (!ReadLayoutFile("Layouts/" + fileName, file, loadError_)) return false;
  if (!AcceptsLayout(file, loadError_)) return false;
  loadError_.clear();
  layoutName_ = file.name;
  itemCount_ = static_cast<int>(file.tiles.size());
  layerCount_ = file.layerCount;
  rowCount_ = file.rowCount;
  columnCount_ = file.columnCount;
  ResetItems();
  for (int i = 0; i < itemCount_; ++i) {
    const LayoutTileLine& line = file.tiles[static_cast<std::size_t>(i)];
    grid_.SetTile(line.layer, line.row, line.column, true);
    TileItem& tile = Item(i);
    for (TileCell& cell : tile.cells) {
      // The file holds the type one higher than the cells do: a stored 1 becomes type 0.
      cell.type = line.typePlusOne - 1;
      cell.extraValue = line.extraValue;
    }
    MakePresent(i);
    PlaceItem(i, line.layer, line.row, line.column);
    if (tile.First().type != TileType::kPlain) {
      tile.First().entry = nullptr;
      // Entries are indexed from 0 and kinds count from 1, so the entry at index 4 gives kind 5.
      const int kind = FindEntryByType(tile.First().type) + 1;
      for (TileCell& cell : tile.cells) cell.kind = kind;
    }
  }
  // A mode may still rewrite tile types in this hook, as the logical-pair mode does, so it runs
  // before the tiles are counted and the draw order and visibility are worked out.
  AfterLoad();
  history_.clear();
  hintIndex_ = target_ = selected_ = -1;
  RebuildGrid();
  RecountTiles();
  BuildDrawOrder();
  UpdateVisibility();
  return true;
}

// The lists hold pointers to the items' own first cells, not copies. Presence is not checked, so a
// tile that has left the board keeps its entry.
void Layout_t::BuildDrawOrder() {
  drawLists_.assign(static_cast<std::size_t>(layerCount_), {});
  for (int i = 0; i < itemCount_; ++i) Item(i).First().inDrawList = false;
  // Each layer from its top-right corner to its bottom-left one, diagonal by diagonal: a
  // tile is drawn after the tiles to its upper right, whose left and bottom edges it
  // covers.
  for (int layer = 0; layer < std::min(layerCount_, TileGrid::kLayers); ++layer) {
    // A diagonal is the set of tiles with the same column minus row. With 10 columns the
    // differences run from 8, the top-right tile's, down to -11. Tiles on one diagonal follow in
    // item order.
    for (int s = columnCount_ - 1; s >= -columnCount_; --s) {
      for (int i = 0; i < itemCount_; ++i) {
        TileCell& first = Item(i).First();
        if (first.layer != layer || first.inDrawList || first.column - first.row != s - 1) continue;
        drawLists_[static_cast<std::size_t>(layer)].push_back(&first);
        first.inDrawList = true;
      }
    }
  }
}

void Layout_t::BuildAppearOrder() {
  appearOrder.clear();
  // The scan strikes out the tiles it has found, so it works on a copy and leaves the board's grid
  // as it was.
  TileGrid scratch = grid_;
  // Bottom layer first, each layer from its top row down, each row from right to left: a
  // tile is found once, at its top-right half-cell.
  for (int layer = 0; layer < layerCount_; ++layer) {
    for (int row = 0; row < rowCount_; ++row) {
      for (int column = columnCount_ - 1; column >= 0; --column) {
        if (!scratch.Occupied(layer, row, column)) continue;
        const int item = FindItemAt(layer, row, column);
        if (item >= 0 && Item(item).First().present) appearOrder.push_back(item);
        // A tile at row 4, column 6 is met at column 7; clearing columns 7 and 6 in rows 4 and 5
        // keeps its other three half-cells from being found again. This happens for an absent item
        // as well.
        scratch.Set(layer, row, column, false);
        scratch.Set(layer, row + 1, column, false);
        scratch.Set(layer, row, column - 1, false);
        scratch.Set(layer, row + 1, column - 1, false);
      }
    }
  }
}

// Puts the other layout underneath: this board's tiles are lifted clear of it, the other's are
// appended at their own places, and the lifted ones then sink as far as they can. The other layout
// is only read.
void Layout_t::MergeLayout(Layout_t& other) {
  int highestOther = -1;
  for (int i = 0; i < other.itemCount_; ++i) highestOther = std::max(highestOther, other.Item(i).First().layer);
  const int lift = highestOther + 1;

  for (int i = 0; i < itemCount_; ++i) {
    TileItem& tile = Item(i);
    tile.First().placed = false;
    for (TileCell& cell : tile.cells) {
      // The old layer has to be saved before the lift is added, as it is the floor for the sinking
      // below. With a lift of 3, a tile from layer 1 waits on layer 4.
      cell.homeLayer = cell.layer;
      cell.layer += lift;
    }
  }

  // The other layout's tiles are appended as long as the items hold them.
  Tileset* tileset = CurrentTileset();
  const int appended = std::min(other.itemCount_, kMaxItems - itemCount_);
  for (int k = 0; k < appended; ++k) {
    const TileCell& source = other.Item(k).First();
    const int item = itemCount_ + k;
    TileItem& tile = Item(item);
    for (TileCell& cell : tile.cells) {
      cell.kind = source.kind;
      cell.type = source.type;
      cell.homeLayer = source.layer;
    }
    // Appended tiles count as placed from the start, so the sinking pass leaves them where they
    // are.
    tile.First().placed = true;
    MakePresent(item);
    TileCell& first = tile.First();
    if (source.type == TileType::kGoal) {
      first.entry = nullptr;
    } else {
      first.entry = tileset ? tileset->EntryForKind(source.kind) : nullptr;
    }
    PlaceItem(item, source.layer, source.row, source.column);
  }
  // The count grows only after the loop, which uses the old count as the index of the first
  // appended item.
  itemCount_ += appended;

  // Layer by layer from the lowest lifted one, each unplaced tile sinks through the empty
  // layers below it, never below the layer it had.
  for (int layer = lift; layer <= layerCount_ + lift - 1; ++layer) {
    // PlaceItem leaves the grid alone, so it is rebuilt for each layer: the tiles that sank from
    // the layer before must block those above them.
    RebuildGrid();
    for (int row = 0; row < TileGrid::kRows; ++row) {
      for (int column = 0; column < TileGrid::kColumns; ++column) {
        if (!grid_.Occupied(layer, row, column)) continue;
        const int item = FindItemAt(layer, row, column);
        if (item < 0 || Item(item).First().placed) continue;
        TileCell& first = Item(item).First();
        first.placed = true;
        int drop = 0;
        while (layer - 1 - drop >= 0 && grid_.TileCellsAre(layer - 1 - drop, first.row, first.column, false)) ++drop;
        // A tile lifted from layer 1 to layer 4 with four empty layers below has a drop of 4, but
        // the maximum of 0 and its home layer puts it on layer 1.
        PlaceItem(item, std::max(first.layer - drop, first.homeLayer), first.row, first.column);
      }
    }
  }

  RebuildGrid();
  int highest = -1;
  for (int i = 0; i < itemCount_; ++i) {
    // Only present tiles decide the new height; with none left, the layer count becomes 0.
    if (Item(i).First().present) highest = std::max(highest, Item(i).First().layer);
  }
  layerCount_ = highest + 1;
  rowCount_ = std::max(rowCount_, other.rowCount_);
  columnCount_ = std::max(columnCount_, other.columnCount_);
  target_ = selected_ = pointed_ = -1;
  Notify([](LayoutListener& l) { l.OnTileSelected(nullptr); });
  Notify([](LayoutListener& l) { l.OnHoverChanged(nullptr); });
  RebuildGrid();
  FindFreePairs();
  UpdateVisibility();
}

}  // namespace Lumo
