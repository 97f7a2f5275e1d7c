#pragma once

#include "fx/BoardTileView.h"

namespace Lumo {

class Layout_t;
class LayoutView;

// The layout's tiles as the effects read them: its draw lists, layer by layer, with the
// view's pictures of the tiles.
class LayoutTileView : public BoardTileView {
 public:
  LayoutTileView(const Layout_t& layout, LayoutView& view) : layout_(layout), view_(view) {}

  int LayerCount() const override;
  int TileCount(int layer) const override;
  Tile TileAt(int layer, int index) const override;

 private:
  const Layout_t& layout_;
  LayoutView& view_;
};

}  // namespace Lumo
