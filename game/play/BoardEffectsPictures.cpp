#include "game/play/BoardEffectsPictures.h"

#include "engine/graphics/DDImage.h"
#include "fx/AnimObject2.h"
#include "fx/SpriteDesc.h"
#include "game/app/TilesetEntry.h"
#include "game/board/TileCell.h"

namespace Lumo {
namespace {

constexpr const char* kCarrierAnimation = "data/coll.anim";

}  // namespace

MemoryImage* TilePicture(const TileCell& tile) { return tile.entry ? tile.entry->spriteImage.get() : nullptr; }

void LoadCarriedTile(AnimObject2& animation, MemoryImage* picture) {
  animation.LoadFromFile(kCarrierAnimation);
  // The copy is the animation's own, so the rectangle set here does not reach the cached
  // sprite other carriers share; without the file the carrier still shows the tile.
  animation.SetSpriteCopy(animation.Sprite() ? *animation.Sprite() : SpriteDesc{});
  SpriteDesc& sprite = *animation.Sprite();
  sprite.image = picture;
  sprite.activeRect = picture ? IntRect(0, 0, picture->PixelWidth(), picture->PixelHeight()) : IntRect();
  // The animation's own frames would point the rectangle elsewhere before each draw.
  animation.frames.clear();
  animation.Reset();
}

}  // namespace Lumo
