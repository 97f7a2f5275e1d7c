#pragma once

#include <utility>

#include "game/board/Layout.h"
#include "game/board/TileCell.h"

// The point of a tile's picture nearest its centre that the board gives to the tile. A tool
// that takes tiles under others (the gather) or a swap can leave a free tile below a hole with
// a higher tile standing over most of it: a player then points at the strip that shows.
inline std::pair<int, int> VisibleTilePoint(const Lumo::Layout_t& layout, int item) {
  const TileCell& tile = layout.Item(item).First();
  const int centreX = static_cast<int>(tile.centreX);
  const int centreY = static_cast<int>(tile.centreY);
  if (layout.TileAt(centreX, centreY) == item) return {centreX, centreY};
  const Lumo::IntRect place = Lumo::Layout_t::ScreenPosition(tile.layer, tile.row, tile.column);
  std::pair<int, int> best{centreX, centreY};
  int bestDistance = -1;
  for (int y = place.y; y < place.y + Lumo::Layout_t::kTileHeight; ++y) {
    for (int x = place.x; x < place.x + Lumo::Layout_t::kTileWidth; ++x) {
      const int distance = (x - centreX) * (x - centreX) + (y - centreY) * (y - centreY);
      if ((bestDistance < 0 || distance < bestDistance) && layout.TileAt(x, y) == item) {
        best = {x, y};
        bestDistance = distance;
      }
    }
  }
  return best;
}
