#pragma once

namespace Lumo {

class ImageObject;

// What the effects read of a board's tiles, which they may not include: per layer, from
// the bottom, the tiles in the order the board draws them.
class BoardTileView {
 public:
  struct Tile {
    bool present = false;
    bool visible = false;
    ImageObject* image = nullptr;  // the board's record of the tile's picture; may be null
  };

  virtual ~BoardTileView() = default;
  virtual int LayerCount() const = 0;
  virtual int TileCount(int layer) const = 0;
  virtual Tile TileAt(int layer, int index) const = 0;
};

}  // namespace Lumo
