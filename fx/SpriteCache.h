#pragma once

#include <string>

class IniSection;

namespace Lumo {

class ImagesManager;
struct SpriteDesc;

// The program-wide cache of sprite descriptions, keyed by path (byte by byte): every
// animation naming "data/shadow.spr" shares one description and one image. A sprite
// described inside an ".anim" file is kept under that file's path. The cache owns the
// descriptions; the images manager owns their images.
//
// No lock: one thread at a time fills it. The main thread does, and the loading threads do
// while the main thread looks nothing up in it: the loading thread while the title shows,
// then the thread that loads the rest while the main menu shows, whose animations were
// looked up when it was built; the player's input and the window's changes wait for the rest.

// The cached description of a ".spr" file, read on the first lookup; null when the file
// yields nothing (nothing is cached, and the next lookup reads it again). A new
// description's image is registered with the images manager when asked; a cached one
// without an image is registered again. With loadImage the image is fetched when missing.
// Without an images manager no image is registered or fetched.
SpriteDesc* GetCachedSprite(const std::string& path, ImagesManager* images, bool loadImage, bool registerImage);
// The same for a description read from a section, stored under the key.
SpriteDesc* GetCachedSpriteFromSection(const std::string& key, const IniSection& section, ImagesManager* images,
                                       bool loadImage, bool registerImage);
// Fetches the image of every cached description that has none, in key order.
void LoadAllCachedSpriteImages(ImagesManager* images);
// Deletes every cached description.
void FreeAllCachedSprites();

}  // namespace Lumo
