#pragma once

#include "engine/resources/ResourceManager.h"

namespace Lumo {

// The game's second resource manager: no manifest, only the sprite images that the sprite
// cache registers at run time (ids are the image paths) and fetches on demand.
class ImagesManager : public ResourceManager {
 public:
  using ResourceManager::ResourceManager;
};

// The program's one images manager, set by the game (not owned here); null until then, and
// the sprite cache then loads no image.
extern ImagesManager* gImagesManager;

}  // namespace Lumo
