#pragma once

#include <string>
#include <vector>

#include "engine/graphics/IntRect.h"

class IniSection;

namespace Lumo {

class Graphics;
class ImageTransform;
class MemoryImage;

// A sprite: one image file cut into frame rectangles, read from the "Main" section of a
// ".spr" file or from a section of an ".anim" file. The image is registered with and owned
// by the images manager (ImagesManager.h); the description keeps a pointer to it once
// loaded. An animation points the active rectangle at the frame it shows before each draw.
//
// Keys: "ImageFile", "AlphaFile", "Attributes" (the image resource's flag words),
// "Rects" (rectangles "x,y,width,height" separated by ";"), "ColCount" and "RowCount" (a
// grid of cells the size of the first rectangle, starting at it, added after the explicit
// rectangles row by row) and "ActiveRect" (the index of the frame drawn at first).
struct SpriteDesc {
  // No more grid cells than this are made: a real sheet has a few dozen, and a grid of
  // absurd counts must not take the memory of billions.
  static constexpr long long kMaxGridCells = 65536;

  // False, the description unchanged, when the file yields no section.
  bool LoadFromFile(const std::string& path);
  void ReadSection(const IniSection& section);

  // The active rectangle of the image, at (x, y) or centred on it; nothing without an
  // image. The sub-pixel form places it at the float position (the display draws in 3-D).
  void Draw(Graphics& graphics, float x, float y, bool centred, bool subPixel) const;
  // The active rectangle placed by the transform, centred on its origin.
  void DrawTransformed(Graphics& graphics, const ImageTransform& transform, bool subPixel) const;
  // The image (shared), the frames, the active rectangle and the name; not the file names.
  void CopyFrom(const SpriteDesc& other);

  std::string ImageFile;  // also the image's resource id
  std::string AlphaFile;
  std::string Attributes;
  MemoryImage* image = nullptr;  // owned by the images manager
  std::vector<IntRect> frames;
  IntRect activeRect;
  std::string name;  // the cache key
};

}  // namespace Lumo
