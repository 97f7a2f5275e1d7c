/*
 * Pairs tiles by the numbering of their kinds instead of by equal pictures. Matching and the kind
 * pool both look at the entry types of one tileset, so a deal from the pool and a later match
 * follow the same numbering. After a load, tiles of the two unused tool types are turned into
 * ordinary ones while the number of tiles to deal is kept even where possible.
 */
#include "game/board/LayoutLogicPair.h"

#include "game/app/Tileset.h"
#include "game/app/TilesetList.h"

namespace Lumo {

Tileset* LayoutLogicPair_t::CurrentTileset() const { return tilesets ? tilesets->Last() : nullptr; }

int LayoutLogicPair_t::EntryType(int kind) const {
  Tileset* tileset = CurrentTileset();
  const TilesetEntry* entry = tileset ? tileset->EntryForKind(kind) : nullptr;
  return entry ? entry->type : 0;
}

bool LayoutLogicPair_t::KindsMatch(int a, int b, bool byKind) const {
  const int kindA = byKind ? a : Item(a).First().kind;
  const int kindB = byKind ? b : Item(b).First().kind;
  const int typeA = EntryType(kindA);
  const int typeB = EntryType(kindB);
  // Once the first kind has a type, only two goals match; any other typed kind matches nothing.
  if (typeA != 0) return typeA == TileType::kGoal && typeB == TileType::kGoal;
  if (typeB != 0) return false;
  // The odd kind of a pair is the lower one: 3 and 4 match in either order, while 4 and 5 do not.
  return (kindA % 2 == 1 && kindB == kindA + 1) || (kindB % 2 == 1 && kindA == kindB + 1);
}

std::vector<int> LayoutLogicPair_t::MakeKindPool() {
  Tileset* tileset = CurrentTileset();
  int ordinary = 0;
  for (int i = 0; tileset && i < tileset->EntryCount(); ++i) ordinary += tileset->EntryAt(i)->type == 0 ? 1 : 0;
  std::vector<int> pool;
  // Seven ordinary entries give three pairs, the kinds 1, 3 and 5. Numbering starts at 1 whatever
  // the entries' positions, so the ordinary entries must come first in the tileset.
  for (int pair = 0; pair < ordinary / 2; ++pair) pool.push_back(2 * pair + 1);
  return pool;
}

void LayoutLogicPair_t::AfterLoad() {
  const auto makeOrdinary = [this](int item) {
    for (TileCell& cell : Item(item).cells) cell.type = TileType::kPlain;
  };
  int changed = 0;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (tile.type == TileType::kChangeTool || tile.type == TileType::kGatherTool) {
      makeOrdinary(i);
      ++changed;
    }
  }
  // The new ordinary tiles are dealt in pairs: an odd one out takes one more special
  // tile with it.
  if (changed % 2 == 0) return;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (tile.type != TileType::kPlain && tile.type != TileType::kGoal) {
      makeOrdinary(i);
      return;
    }
  }
}

}  // namespace Lumo
