#pragma once

#include <string>

#include "engine/graphics/IntRect.h"
#include "engine/graphics/RgbaColor.h"
#include "fx/PositionedImage.h"

namespace Lumo {

class EffectHost;
class Graphics;
class MemoryImage;

// A positioned, optionally centred and tinted image or image part. The tile layouts draw
// every tile through one, and effects anchor themselves on the tiles' records. A plain
// record: its owner draws it.
class ImageObject {
 public:
  // The host loads the files and tells how the display draws.
  explicit ImageObject(const EffectHost& host) : image_(host) {}

  // Shared; a loaded image the record owned is freed first.
  void SetImage(MemoryImage* newImage) { image_.SetImage(newImage); }
  void LoadImage(const std::string& path) { image_.LoadImage(path); }
  void ReloadImage() { image_.ReloadImage(); }
  void FreeImage() { image_.FreeImage(); }
  MemoryImage* Image() const { return image_.Image(); }
  // The file the owned image came from; empty for a shared image.
  const std::string& Name() const { return image_.Name(); }

  // The centre of the part when centred with a rectangle, else the position.
  float GetCenterX() const;
  float GetCenterY() const;
  // Nothing without an image or when hidden. A colour alpha below 255 tints with the
  // colour at alpha × factor / 255; at alpha 255 the image is drawn as the context's tint
  // flag says, the factor unused.
  void Draw(Graphics& graphics, float factor);

  float x = 0.0f;
  float y = 0.0f;
  bool centred = false;
  bool subPixel = true;  // in 3-D rendering, draw at the float position
  bool additive = false;
  IntRect sourceRect;  // a width of 0: the whole image
  RgbaColor color = kOpaqueWhite;
  bool visible = true;

 private:
  PositionedImage image_;
};

}  // namespace Lumo
