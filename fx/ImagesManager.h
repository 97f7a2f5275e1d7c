#pragma once

#include "engine/resources/ResourceManager.h"

namespace Lumo {

// The game's second resource manager: no manifest, only the sprite images that the sprite
// cache registers at run time (ids are the image paths) and fetches on demand.
class ImagesManager : public ResourceManager {
 public:
  using ResourceManager::ResourceManager;
};

}  // namespace Lumo
