/*
 * Keeps one image to show and paints it whole or in part. image_ is what Draw uses, whether shared
 * or owned; owned_ is filled only by LoadImage and decides whether replacing the image also frees
 * it.
 */
#include "fx/PositionedImage.h"

#include "engine/graphics/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"
#include "fx/Truncate.h"

namespace Lumo {

PositionedImage::PositionedImage(const EffectHost& host) : host_(&host) {}
// Defaulted here rather than in the header because deleting the owned image needs the complete
// MemoryImage type.
PositionedImage::~PositionedImage() = default;
PositionedImage::PositionedImage(PositionedImage&& other) noexcept = default;
PositionedImage& PositionedImage::operator=(PositionedImage&& other) noexcept = default;

void PositionedImage::SetImage(MemoryImage* image) {
  owned_.reset();
  name_.clear();
  image_ = image;
}

void PositionedImage::LoadImage(const std::string& path) {
  // The path may be the record's own name.
  std::string name = path;
  // The old image goes before the new one is loaded, so a failed load leaves nothing to draw,
  // though the new name is kept.
  FreeImage();
  name_ = std::move(name);
  owned_ = host_->LoadImageFile(name_);
  image_ = owned_.get();
}

void PositionedImage::ReloadImage() { LoadImage(name_); }

void PositionedImage::FreeImage() {
  owned_.reset();
  image_ = nullptr;
}

void PositionedImage::Draw(Graphics& graphics, float x, float y, bool centred, bool subPixel, bool additive,
                           const IntRect& source) const {
  if (!image_) return;
  MemoryImage& image = *image_;
  const bool part = source.width != 0;
  if (centred) {
    // The halving is done in whole pixels: a width of 25 shifts by 12.
    x -= static_cast<float>((part ? source.width : image.PixelWidth()) / 2);
    y -= static_cast<float>((part ? source.height : image.PixelHeight()) / 2);
  }
  graphics.SetBlendMode(additive ? 1 : 0);
  const bool atFloatPosition = subPixel && host_->HardwareRenderingActive();
  if (part && atFloatPosition) {
    graphics.PaintImagePartSubpixel(image, x, y, source);
  } else if (part) {
    graphics.PaintImagePart(image, TruncateToInt(x), TruncateToInt(y), source);
  } else if (atFloatPosition) {
    graphics.PaintImageSubpixel(image, x, y);
  } else {
    graphics.PaintImage(image, TruncateToInt(x), TruncateToInt(y));
  }
  graphics.SetBlendMode(0);
}

}  // namespace Lumo
