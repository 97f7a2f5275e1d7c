#pragma once

#include "fx/BoardTileView.h"

namespace Lumo {

class Layout_t;

// The layout's tiles as the effects read them: its draw lists, layer by layer.
class LayoutTileView : public BoardTileView {
 public:
  explicit LayoutTileView(const Layout_t& layout) : layout_(layout) {}

  int LayerCount() const override;
  int TileCount(int layer) const override;
  Tile TileAt(int layer, int index) const override;

 private:
  const Layout_t& layout_;
};

}  // namespace Lumo
