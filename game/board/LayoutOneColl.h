#pragma once

#include "game/board/LayoutLayerByLayer.h"

namespace Lumo {

// The one-collection mode: each layer holds exactly one pair of matching tiles among tiles
// of all different kinds; finding that pair clears the layer.
class LayoutOneColl_t : public LayoutLayerByLayer_t {
 public:
  bool CanRemovePair(int a, int b) override;

 protected:
  bool LayerSizeAllowed(int tiles) const override;
  void DealLayer(const std::vector<int>& tiles, const std::vector<int>& kinds) override;
  bool IsLayerPair(int a, int b) const override;
};

}  // namespace Lumo
