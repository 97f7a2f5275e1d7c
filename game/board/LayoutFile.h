#pragma once

#include <string>
#include <vector>

// One tile line of a layout file: "layer;row;column;A;B", the position of its top-left
// half-cell, A the special type + 1 (1 for an ordinary tile) and B an extra value.
struct LayoutTileLine {
  int layer = 0;
  int row = 0;
  int column = 0;
  int typePlusOne = 1;
  int extraValue = 0;
};

// The section "info" of a layout file: the name, the counts of layers, half-cell rows and
// columns used, and the tiles under the keys "0" to item count - 1.
struct LayoutFile {
  static constexpr int kMaxItems = 500;

  std::string name;
  int layerCount = 0;
  int rowCount = 0;
  int columnCount = 0;
  std::vector<LayoutTileLine> tiles;
};

// Reads and checks a layout file. False, with the reason in error, when the file cannot be
// read or holds no section, when the item count lies outside 0..500 or a count outside
// the grid (10 layers, 24 rows, 40 columns), when a tile's line does not hold five numbers,
// or when a tile does not lie inside the counts the file gives, all four of its half-cells
// included. A missing count or name reads as 0 or empty.
bool ReadLayoutFile(const std::string& path, LayoutFile& layout, std::string& error);
