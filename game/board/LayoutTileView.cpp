/*
 * Hands the effects the layout's draw lists as tiles; each TileAt call also refreshes the picture
 * record it points to, and indices must stay below LayerCount and TileCount.
 */
#include "game/board/LayoutTileView.h"

#include "game/board/Layout.h"
#include "game/board/LayoutView.h"

namespace Lumo {

int LayoutTileView::LayerCount() const { return static_cast<int>(layout_.DrawLists().size()); }

int LayoutTileView::TileCount(int layer) const {
  return static_cast<int>(layout_.DrawLists()[static_cast<std::size_t>(layer)].size());
}

BoardTileView::Tile LayoutTileView::TileAt(int layer, int index) const {
  const TileCell& cell = *layout_.DrawLists()[static_cast<std::size_t>(layer)][static_cast<std::size_t>(index)];
  return {cell.present, cell.visible, &view_.TileImage(cell.itemIndex)};
}

}  // namespace Lumo
