#include "game/board/LayoutOneColl.h"

namespace Lumo {

bool LayoutOneColl_t::LayerSizeAllowed(int tiles) const { return tiles >= 2 && tiles <= DistinctTileKinds(); }

void LayoutOneColl_t::DealLayer(const std::vector<int>& tiles, const std::vector<int>& kinds) {
  // The first two tiles share the first kind; every other tile has a kind of its own.
  SetTileKind(tiles[0], kinds[0]);
  SetTileKind(tiles[1], kinds[0]);
  for (std::size_t i = 2; i < tiles.size(); ++i) SetTileKind(tiles[i], kinds[i]);
}

bool LayoutOneColl_t::IsLayerPair(int a, int b) const { return KindsMatch(a, b, false); }

bool LayoutOneColl_t::CanRemovePair(int a, int b) {
  return KindsMatch(a, b, false) && IsUncovered(a) && IsUncovered(b);
}

}  // namespace Lumo
