/*
 * Supplies the rules by which one layer is dealt and cleared, while the base class keeps the order
 * of the layers. DealLayer leaves two tiles without a match, and HasLayerPartner later finds them
 * again by comparing kinds, so no record of the two is kept.
 */
#include "game/board/LayoutDifferentPair.h"

namespace Lumo {

bool LayoutDifferentPair_t::LayerSizeAllowed(int tiles) const {
  // Eight tiles use only 2 + 3 = 5 kinds, but the base class draws as many different kinds as
  // there are tiles, hence the upper limit.
  return tiles >= 2 && tiles % 2 == 0 && tiles <= DistinctTileKinds();
}

void LayoutDifferentPair_t::DealLayer(const std::vector<int>& tiles, const std::vector<int>& kinds) {
  // The first two tiles get kinds of their own; the others pair up, one kind per pair.
  SetTileKind(tiles[0], kinds[0]);
  SetTileKind(tiles[1], kinds[1]);
  std::size_t kind = 2;
  for (std::size_t i = 2; i + 1 < tiles.size(); i += 2, ++kind) {
    SetTileKind(tiles[i], kinds[kind]);
    SetTileKind(tiles[i + 1], kinds[kind]);
  }
}

bool LayoutDifferentPair_t::HasLayerPartner(int item) const {
  for (int i = 0; i < itemCount_; ++i) {
    if (i == item) continue;
    const TileCell& other = Item(i).First();
    // Only present tiles count, so the answer can change as tiles leave the layer.
    if (other.present && other.layer == CurrentLayer() && KindsMatch(i, item, false)) {
      return true;
    }
  }
  return false;
}

bool LayoutDifferentPair_t::IsLayerPair(int a, int b) const { return !HasLayerPartner(a) && !HasLayerPartner(b); }

bool LayoutDifferentPair_t::CanRemovePair(int a, int b) {
  return IsUncovered(a) && IsUncovered(b) && !HasLayerPartner(a) && !HasLayerPartner(b);
}

}  // namespace Lumo
