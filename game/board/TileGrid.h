#pragma once

#include <array>
#include <cstdint>

// Which half-cells of the board a present tile covers: 10 layers of 24 rows of 40 columns.
// Half-cells outside the grid read as empty and are never written, so a tile beyond the
// edge (a merge lifting tiles past the top layer) changes nothing.
class TileGrid {
 public:
  static constexpr int kLayers = 10;
  static constexpr int kRows = 24;
  static constexpr int kColumns = 40;

  static bool Inside(int layer, int row, int column) {
    return layer >= 0 && layer < kLayers && row >= 0 && row < kRows && column >= 0 && column < kColumns;
  }

  bool Occupied(int layer, int row, int column) const {
    return Inside(layer, row, column) && cells_[Index(layer, row, column)] != 0;
  }
  void Set(int layer, int row, int column, bool occupied) {
    if (Inside(layer, row, column)) cells_[Index(layer, row, column)] = occupied ? 1 : 0;
  }
  // The tile's four half-cells, its top-left one given.
  void SetTile(int layer, int row, int column, bool occupied) {
    Set(layer, row, column, occupied);
    Set(layer, row, column + 1, occupied);
    Set(layer, row + 1, column, occupied);
    Set(layer, row + 1, column + 1, occupied);
  }
  // Whether all four half-cells of a tile's place are occupied; empty ones when false given.
  bool TileCellsAre(int layer, int row, int column, bool occupied) const {
    return Occupied(layer, row, column) == occupied && Occupied(layer, row, column + 1) == occupied &&
           Occupied(layer, row + 1, column) == occupied && Occupied(layer, row + 1, column + 1) == occupied;
  }
  void Clear() { cells_.fill(0); }

 private:
  static int Index(int layer, int row, int column) { return (layer * kRows + row) * kColumns + column; }

  std::array<uint8_t, kLayers * kRows * kColumns> cells_{};
};
