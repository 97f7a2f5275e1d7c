#include "engine/app/LumoAppBase.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/DDInterface.h"
#include "engine/graphics/Graphics.h"

namespace Lumo {

void LumoAppBase::RegisterMemoryImage(MemoryImage& image) {
  const std::lock_guard lock(registryMutex_);
  registeredImages_.insert(&image);
}

void LumoAppBase::UnregisterMemoryImage(MemoryImage& image) {
  {
    const std::lock_guard lock(registryMutex_);
    registeredImages_.erase(&image);
  }
  ReleaseImageTexture(image);
}

void LumoAppBase::ReleaseImageTexture(MemoryImage& image) {
  if (display_) display_->DropImageTextures(image);
}

void LumoAppBase::NoteSharedImageUnused() { sharedImagesReleased_ = true; }

const NativeDisplay* LumoAppBase::Display() const { return display_.get(); }

bool LumoAppBase::ReadTexturesBack(MemoryImage& image, uint32_t* pixels) {
  return display_ && display_->ReadBackTextures(image, pixels);
}

void LumoAppBase::RebuildImageData() {
  const std::lock_guard lock(registryMutex_);
  for (MemoryImage* image : registeredImages_) image->ApplyDeferredModes();
}

void LumoAppBase::FreeImageExtraData() {
  const std::lock_guard lock(registryMutex_);
  for (MemoryImage* image : registeredImages_) image->DropNativeCache();
}

void LumoAppBase::FreeImageNativeData() {
  const std::lock_guard lock(registryMutex_);
  for (MemoryImage* image : registeredImages_) image->DropAllCaches();
}

ImageHandle LumoAppBase::AcquireSharedImage(const std::string& path, const std::string& variant, bool* isNew) {
  const SharedImageKey key(UpperCaseCopy(path), UpperCaseCopy(variant));
  SharedImage* record = nullptr;
  ImageHandle handle;
  bool loadHere = false;
  {
    std::unique_lock lock(sharedMutex_);
    auto& slot = sharedImages_[key];
    if (!slot) slot = std::make_unique<SharedImage>();
    record = slot.get();
    // Another thread is making this image: it is handed out only once it is whole.
    sharedImageReady_.wait(lock, [record] { return !record->loading; });
    // A record without an image is new, or its last load failed: this call loads it.
    loadHere = record->image == nullptr;
    record->loading = loadHere;
    handle = record->counted;
  }
  if (loadHere) {
    std::unique_ptr<DDImage> image;
    if (!key.first.empty() && key.first[0] == '!') {
      if (display_) image = std::make_unique<DDImage>(*display_, this);
    } else {
      image = LoadImageFile(key.first, false);
    }
    {
      const std::lock_guard lock(sharedMutex_);
      record->image = std::move(image);
      record->counted.image = record->image.get();
      record->loading = false;
    }
    sharedImageReady_.notify_all();
  }
  if (isNew) *isNew = loadHere;
  return handle;
}

void LumoAppBase::ReleaseUnusedSharedImages() {
  if (!sharedImagesReleased_.exchange(false)) return;
  std::vector<std::unique_ptr<DDImage>> unused;
  {
    const std::lock_guard lock(sharedMutex_);
    for (auto entry = sharedImages_.begin(); entry != sharedImages_.end();) {
      SharedImage& record = *entry->second;
      if (record.counted.useCount == 0 && !record.loading) {
        unused.push_back(std::move(record.image));
        entry = sharedImages_.erase(entry);
      } else {
        ++entry;
      }
    }
  }
  // Deleted outside the lock: an image's destructor reaches the registry.
}

std::size_t LumoAppBase::SharedImageCount() {
  const std::lock_guard lock(sharedMutex_);
  return sharedImages_.size();
}

std::unique_ptr<DDImage> LumoAppBase::LoadImageFile(const std::string& path, bool rescanAlpha) {
  DecodedImage decoded;
  if (!display_ || !imageFileDecoder || !imageFileDecoder(path, decoded)) return nullptr;
  auto image = std::make_unique<DDImage>(*display_, this);
  image->SetPath(path);
  if (!image->LoadPixels(decoded.pixels.data(), decoded.width, decoded.height, rescanAlpha)) return nullptr;
  return image;
}

std::unique_ptr<DDImage> LumoAppBase::DuplicateImageRect(Image& image, const IntRect& rect) {
  if (!display_) return nullptr;
  auto copy = std::make_unique<DDImage>(*display_, this);
  copy->MakeBlank(rect.width, rect.height);
  Graphics graphics(copy.get());
  graphics.PaintImage(image, -rect.x, -rect.y);
  copy->CopyCellsAndAnimation(image);
  return copy;
}

std::unique_ptr<DDImage> LumoAppBase::DuplicateImage(Image& image) {
  return DuplicateImageRect(image, IntRect{0, 0, image.PixelWidth(), image.PixelHeight()});
}

}  // namespace Lumo
