#pragma once

#include "game/board/LayoutLayerByLayer.h"

namespace Lumo {

// The different-pair mode: each layer holds pairs of matching tiles and exactly two tiles
// that match nothing on the layer; picking those two clears the layer. Its layers hold an
// even number of tiles.
class LayoutDifferentPair_t : public LayoutLayerByLayer_t {
 public:
  bool CanRemovePair(int a, int b) override;
  // Whether another present tile of the current layer matches the tile.
  bool HasLayerPartner(int item) const;

 protected:
  bool LayerSizeAllowed(int tiles) const override;
  void DealLayer(const std::vector<int>& tiles, const std::vector<int>& kinds) override;
  bool IsLayerPair(int a, int b) const override;
};

}  // namespace Lumo
