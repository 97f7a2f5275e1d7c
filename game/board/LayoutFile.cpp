/*
 * Turns a layout file into checked numbers that can be used as grid positions. The counts are
 * checked first, because the tile checks are measured against them. The result is built apart and
 * moved out at the very end, so a failed read leaves the caller's layout as it was.
 */
#include "game/board/LayoutFile.h"

#include <cstdio>

#include "game/board/TileGrid.h"
#include "lib/IniFile.h"

namespace {

// Both ends count as inside. With a layer count of 0 the range is 0 to -1, which no tile can meet.
bool Within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

bool ReadLayoutFile(const std::string& path, LayoutFile& layout, std::string& error) {
  IniFile_t file;
  file.Load(path, true);
  if (file.SectionCount() == 0) {
    error = path + ": cannot be read or holds no section";
    return false;
  }
  const IniSection& info = file.Section("info");
  LayoutFile read;
  info.GetString("LAYOUTNAME", "", read.name);
  const int itemCount = info.GetInt("ITEMSCOUNT", 0);
  read.layerCount = info.GetInt("LAYERCOUNT", 0);
  read.rowCount = info.GetInt("ROWCOUNT", 0);
  read.columnCount = info.GetInt("COLCOUNT", 0);
  // This must come before the reserve, where a negative count would become a huge size.
  if (!Within(itemCount, 0, LayoutFile::kMaxItems)) {
    error = path + ": ITEMSCOUNT " + std::to_string(itemCount) + " is not within 0..500";
    return false;
  }
  if (!Within(read.layerCount, 0, TileGrid::kLayers) || !Within(read.rowCount, 0, TileGrid::kRows) ||
      !Within(read.columnCount, 0, TileGrid::kColumns)) {
    error = path + ": LAYERCOUNT, ROWCOUNT or COLCOUNT lies outside 10 x 24 x 40";
    return false;
  }
  read.tiles.reserve(static_cast<std::size_t>(itemCount));
  for (int i = 0; i < itemCount; ++i) {
    const std::string key = std::to_string(i);
    std::string line;
    info.GetString(key, "", line);
    LayoutTileLine tile;
    // A line of four numbers gives 4 and an empty one a negative result, so both are refused; text
    // after the fifth number is ignored.
    if (std::sscanf(line.c_str(), "%d;%d;%d;%d;%d", &tile.layer, &tile.row, &tile.column, &tile.typePlusOne,
                    &tile.extraValue) != 5) {
      error = path + ": tile " + key + " does not hold five numbers";
      return false;
    }
    // A tile covers its half-cell and the ones to its right and below.
    if (!Within(tile.layer, 0, read.layerCount - 1) || !Within(tile.row, 0, read.rowCount - 2) ||
        !Within(tile.column, 0, read.columnCount - 2)) {
      error = path + ": tile " + key + " lies outside the layers, rows and columns the file gives";
      return false;
    }
    read.tiles.push_back(tile);
  }
  layout = std::move(read);
  return true;
}
