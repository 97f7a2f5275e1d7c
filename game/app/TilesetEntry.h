#pragma once

#include <memory>
#include <string>

#include "engine/graphics/DDImage.h"

// One tile picture of a tileset: which tiles match it (group and type), its picture and an
// optional effect picture. The images are null until loaded, and stay null when their
// file could not be decoded.
struct TilesetEntry {
  int group = 0;
  int type = 0;
  std::string spriteFile;
  std::string effectFile;
  std::unique_ptr<Lumo::DDImage> spriteImage;
  std::unique_ptr<Lumo::DDImage> effectImage;
  int effectType = -1;
};
