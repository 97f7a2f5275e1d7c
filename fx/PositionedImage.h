#pragma once

#include <memory>
#include <string>

#include "engine/graphics/IntRect.h"

namespace Lumo {

class EffectHost;
class Graphics;
class MemoryImage;

// The image of a positioned record: shared (from a resource manager or the sprite cache,
// never deleted here) or loaded by file name and then owned, with the name kept for a
// reload. A non-empty name means the record owns what it shows. The host loads the files
// and tells how the display draws.
class PositionedImage {
 public:
  explicit PositionedImage(const EffectHost& host);
  ~PositionedImage();
  PositionedImage(PositionedImage&& other) noexcept;
  PositionedImage& operator=(PositionedImage&& other) noexcept;

  // A shared image; an image the record owned is freed first and its name forgotten.
  void SetImage(MemoryImage* image);
  // Frees the owned image, then loads the file through the application; the record owns
  // the result, null when the file cannot be decoded.
  void LoadImage(const std::string& path);
  void ReloadImage();
  // Frees the image when owned and forgets it either way; the name stays for a reload.
  void FreeImage();

  MemoryImage* Image() const { return image_; }
  const std::string& Name() const { return name_; }

  // Draws the image (or its source rectangle when the rectangle's width is not 0) at the
  // position, or centred on it, additive or normal, at the float position when the display
  // renders in 3-D and sub-pixel is asked for; leaves the blend mode normal. Nothing without
  // an image.
  void Draw(Graphics& graphics, float x, float y, bool centred, bool subPixel, bool additive,
            const IntRect& source) const;

 private:
  const EffectHost* host_;
  std::string name_;
  MemoryImage* image_ = nullptr;
  std::unique_ptr<MemoryImage> owned_;
};

}  // namespace Lumo
