/*
 * Expands runs of kinds into one flat constant table while compiling; callers share it by
 * reference.
 */
#include "game/board/TileKindTable.h"

namespace {

constexpr std::array<int, kTileKindTableSize> MakeTable() {
  struct Run {
    int firstKind;
    int lastKind;
    int copies;
  };
  // The runs must fill the table: 108 + 4 + 16 + 4 + 12 = 144. More would not compile; fewer would
  // leave zeros at the end.
  constexpr Run kRuns[] = {{1, 27, 4}, {28, 31, 1}, {32, 35, 4}, {36, 39, 1}, {40, 42, 4}};
  std::array<int, kTileKindTableSize> table{};
  int at = 0;
  for (const Run& run : kRuns) {
    for (int kind = run.firstKind; kind <= run.lastKind; ++kind) {
      for (int copy = 0; copy < run.copies; ++copy) table[at++] = kind;
    }
  }
  return table;
}

constexpr std::array<int, kTileKindTableSize> kTable = MakeTable();

}  // namespace

const std::array<int, kTileKindTableSize>& TileKindTable() { return kTable; }
