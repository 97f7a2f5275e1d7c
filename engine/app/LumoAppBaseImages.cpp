/*
 * Loads, shares and copies the application's images through the registry in images_. Files can be
 * decoded before they are needed: the pixels wait in a map guarded by a mutex until a load of the
 * same path takes them. Making an image needs a display, so loading and copying give null without
 * one.
 */
#include "engine/app/LumoAppBase.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/DDInterface.h"
#include "engine/graphics/Graphics.h"

namespace Lumo {

void LumoAppBase::RebuildImageData() { images_.RebuildAll(); }

void LumoAppBase::FreeImageExtraData() { images_.DropNativeCaches(); }

void LumoAppBase::FreeImageNativeData() { images_.DropAllCaches(); }

ImageHandle LumoAppBase::AcquireSharedImage(const std::string& path, const std::string& variant, bool* isNew) {
  return images_.Acquire(path, variant, isNew);
}

// The file is decoded before the lock is taken, so a slow decode holds up nobody else using the
// map. Upper-casing the path lets spellings that differ only in case share one entry, and a later
// decode replaces the earlier one.
void LumoAppBase::DecodeAhead(const std::string& path) {
  DecodedImage decoded;
  if (!imageFileDecoder || !imageFileDecoder(path, decoded)) return;
  const std::lock_guard lock(decodedAheadMutex_);
  decodedAhead_.insert_or_assign(UpperCaseCopy(path), std::move(decoded));
}

void LumoAppBase::DropDecodedAhead() {
  // Declared before the lock, so it is destroyed after the lock is released: the pixels are freed
  // without holding the mutex.
  std::map<std::string, DecodedImage> dropped;
  const std::lock_guard lock(decodedAheadMutex_);
  dropped.swap(decodedAhead_);
}

std::unique_ptr<DDImage> LumoAppBase::LoadImageFile(const std::string& path, bool rescanAlpha) {
  DecodedImage decoded;
  if (!display_ || !imageFileDecoder) return nullptr;
  bool decodedAhead = false;
  {
    const std::lock_guard lock(decodedAheadMutex_);
    if (const auto found = decodedAhead_.find(UpperCaseCopy(path)); found != decodedAhead_.end()) {
      // An entry serves one load only: its pixels are moved out and the entry erased, so the next
      // load of this path decodes the file again.
      decoded = std::move(found->second);
      decodedAhead_.erase(found);
      decodedAhead = true;
    }
  }
  if (!decodedAhead && !imageFileDecoder(path, decoded)) return nullptr;
  auto image = std::make_unique<DDImage>(*display_, &images_);
  image->SetPath(path);
  if (!image->LoadPixels(decoded.pixels.data(), decoded.width, decoded.height, rescanAlpha)) return nullptr;
  return image;
}

void LumoAppBase::PrepareImageForDrawing(MemoryImage& image) const {
  // Drawn in 3-D the image's own pixels go into a texture: the software copies would go unused.
  if (HardwareRenderingActive()) return;
  image.BuildAlphaRuns();
  if (display_) image.BuildNativePixels(*display_);
}

std::unique_ptr<DDImage> LumoAppBase::DuplicateImageRect(Image& image, const IntRect& rect) {
  if (!display_) return nullptr;
  auto copy = std::make_unique<DDImage>(*display_, &images_);
  copy->MakeBlank(rect.width, rect.height);
  Graphics graphics(copy.get());
  // The negative offset brings the rectangle's corner to the copy's origin: for a rect at (10,
  // 20), source pixel (10, 20) lands at (0, 0).
  graphics.PaintImage(image, -rect.x, -rect.y);
  copy->CopyCellsAndAnimation(image);
  return copy;
}

std::unique_ptr<DDImage> LumoAppBase::DuplicateImage(Image& image) {
  return DuplicateImageRect(image, IntRect{0, 0, image.PixelWidth(), image.PixelHeight()});
}

}  // namespace Lumo
