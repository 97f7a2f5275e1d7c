#pragma once

#include <string>

#include "game/board/Layout.h"
#include "game/screens/LevelPreviewPainter.h"

class TilesetList;

namespace Lumo {

class EffectHost;

// The simple-mode browser's previews drawn by a layout of its own, kept apart from the
// layouts the play screen plays with: each level is read into it, its tiles turned to the
// current tileset's preview picture, drawn, and cleared again.
class LayoutPreviewPainter : public LevelPreviewPainter {
 public:
  // The list's current tileset gives the pictures; it must outlive the painter, and so must
  // the host its view draws through. Builds and initialises the layout, so it is made once
  // the pictures are loaded.
  LayoutPreviewPainter(TilesetList* tilesets, const EffectHost& host);

  bool PaintLayout(const std::string& layoutFile, Graphics& graphics) override;

 private:
  Layout_t layout_;
};

}  // namespace Lumo
