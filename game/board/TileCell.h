#pragma once

#include <array>

struct TilesetEntry;

// A tile's special type: 0 an ordinary tile dealt a kind; the tools start when selected; a
// special tile is selected like an ordinary one; goal tiles pair only with each other and,
// when a layout holds any, clearing them wins the level. Two consecutive types n and n + 1
// also form a bridge: type n its pillars, type n + 1 its deck.
namespace TileType {
enum : int { kPlain = 0, kSwapTool = 1, kChangeTool = 2, kSpecial = 3, kGatherTool = 4, kInstantTool = 5, kGoal = 6 };
}

// One half-cell covered by a tile. A tile is four of them (top-left, top-right,
// bottom-left, bottom-right); its state lives in the first, the others carry their own
// position and copies of kind, type, item index and extra value. The listener and the
// play screen are handed a pointer to a tile's first cell.
struct TileCell {
  bool present = false;
  int column = 0;  // half-cells
  int row = 0;
  int layer = 0;
  int kind = 0;  // 1-based: the tile shows entry kind - 1 of the current tileset
  int type = TileType::kPlain;
  TilesetEntry* entry = nullptr;  // the picture's entry; none for special tiles
  // False while the play screen carries the tile's picture elsewhere (a swap, a move).
  bool shown = true;
  bool placed = false;  // while merging a second layout
  int homeLayer = 0;    // while merging: the layer before the merge
  // The centre of the tile's picture on screen.
  float centreX = 0.0f;
  float centreY = 0.0f;
  int itemIndex = 0;
  int extraValue = 0;  // the fifth number of the tile's line; the layout's rules never read it
  bool inDrawList = false;
  bool visible = true;  // false while hidden under the next layer
};

// One tile of a layout: its four half-cells.
struct TileItem {
  std::array<TileCell, 4> cells;

  TileCell& First() { return cells[0]; }
  const TileCell& First() const { return cells[0]; }
};
