/*
 * Loads a level file into a layout of its own, swaps in preview pictures, draws and clears the
 * tiles; a failed load returns false with nothing drawn.
 */
#include "game/main/LayoutPreviewPainter.h"

#include "game/board/LayoutView.h"

namespace Lumo {

LayoutPreviewPainter::LayoutPreviewPainter(TilesetList* tilesets, const EffectHost& host) {
  LayoutView::AttachTo(layout_, host);
  layout_.tilesets = tilesets;
  layout_.InitResources();
}

bool LayoutPreviewPainter::PaintLayout(const std::string& layoutFile, Graphics& graphics) {
  if (!layout_.Load(layoutFile)) return false;
  layout_.SetPreviewPictures();
  layout_.Draw(graphics);
  layout_.ClearTiles();
  return true;
}

}  // namespace Lumo
