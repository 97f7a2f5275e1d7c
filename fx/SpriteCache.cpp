/*
 * Keeps one sprite description per key for the whole program, read on first request and handed out
 * as a pointer the cache still owns. Both entry points share one lookup and differ in how a new
 * description is filled. Its image can be fetched then or later.
 */
#include "fx/SpriteCache.h"

#include <map>
#include <memory>

#include "fx/ImagesManager.h"
#include "fx/SpriteDesc.h"
#include "lib/IniFile.h"

namespace Lumo {
namespace {

std::map<std::string, std::unique_ptr<SpriteDesc>>& Cache() {
  static std::map<std::string, std::unique_ptr<SpriteDesc>> cache;
  return cache;
}

void RegisterImage(ImagesManager* images, const SpriteDesc& sprite) {
  if (images) images->AddImageResource(sprite.ImageFile, sprite.AlphaFile, sprite.Attributes);
}

void FetchImage(ImagesManager* images, SpriteDesc& sprite) {
  if (images) sprite.image = images->ImageById(sprite.ImageFile);
}

// The lookup both entry points share: `read` fills a new description, false when it
// yields nothing.
template <typename Read>
SpriteDesc* Lookup(const std::string& key, ImagesManager* images, bool loadImage, bool registerImage, Read read) {
  auto& cache = Cache();
  auto found = cache.find(key);
  if (found == cache.end()) {
    auto sprite = std::make_unique<SpriteDesc>();
    // A failed read stores nothing, so the next request for the key tries again.
    if (!read(*sprite)) return nullptr;
    sprite->name = key;
    found = cache.emplace(key, std::move(sprite)).first;
    if (registerImage) RegisterImage(images, *found->second);
  } else if (!found->second->image) {
    // An earlier request may have left the entry without an image; it is registered here whatever
    // registerImage says, ahead of the fetch below.
    RegisterImage(images, *found->second);
  }
  SpriteDesc& sprite = *found->second;
  if (loadImage && !sprite.image) FetchImage(images, sprite);
  return &sprite;
}

}  // namespace

SpriteDesc* GetCachedSprite(const std::string& path, ImagesManager* images, bool loadImage, bool registerImage) {
  return Lookup(path, images, loadImage, registerImage,
                [&path](SpriteDesc& sprite) { return sprite.LoadFromFile(path); });
}

// The key alone identifies the entry: once it is cached, a different section passed with it is not
// read.
SpriteDesc* GetCachedSpriteFromSection(const std::string& key, const IniSection& section, ImagesManager* images,
                                       bool loadImage, bool registerImage) {
  return Lookup(key, images, loadImage, registerImage, [&section](SpriteDesc& sprite) {
    sprite.ReadSection(section);
    return true;
  });
}

void LoadAllCachedSpriteImages(ImagesManager* images) {
  for (auto& [key, sprite] : Cache()) {
    if (!sprite->image) FetchImage(images, *sprite);
  }
}

// Destroys the descriptions, so pointers handed out earlier must not be used afterwards.
void FreeAllCachedSprites() { Cache().clear(); }

}  // namespace Lumo
