#pragma once

struct TileCell;

namespace Lumo {

class AnimObject2;
class MemoryImage;

// The tile's own picture, as the board shows it; null when it has no tileset entry or the
// picture did not load.
MemoryImage* TilePicture(const TileCell& tile);
// Loads "data/coll.anim" into the animation with a private copy of its sprite that shows
// the picture whole: the carriers of the swap and collection effects fly a tile's face.
void LoadCarriedTile(AnimObject2& animation, MemoryImage* picture);

}  // namespace Lumo
