/*
 * Keeps two tables: the set of registered images, which the walks go over, and the records of
 * images shared by name, which Acquire fills and ReleaseUnused empties. They have separate locks,
 * and shared images are made and deleted with the shared table's lock released, because both reach
 * the registry. Idle memory is given back in small steps whose progress is kept in the round's
 * members between calls.
 */
#include "engine/app/SharedImageCache.h"

#include <vector>

#include "engine/base/TextConversion.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/DDInterface.h"
#include "platform/ProcessMemory.h"

namespace Lumo {
namespace {

// Walking the registry reaches images whose work (dropping caches, rebuilding) touches
// surfaces under the display's lock, and the display registers the images it makes while
// holding that lock: so a walk takes the display's lock before the registry's, and the two
// locks are never taken in opposite orders.
class RegistryWalkLock {
 public:
  RegistryWalkLock(const DDInterface* display, std::recursive_mutex& registry)
      : display_(display ? std::unique_lock(display->Lock()) : std::unique_lock<std::recursive_mutex>()),
        registry_(registry) {}

 private:
  // Declared before registry_ because members are initialised in this order and released in
  // reverse; swapping the two would swap the order of locking. Without a display it holds nothing.
  std::unique_lock<std::recursive_mutex> display_;
  std::lock_guard<std::recursive_mutex> registry_;
};

}  // namespace

SharedImageCache::SharedImageCache(FileLoader loadFile) : loadFile_(std::move(loadFile)) {}

// Shared images unregister themselves here as they are deleted, so they go while the tables and
// locks still exist.
SharedImageCache::~SharedImageCache() { Clear(); }

void SharedImageCache::RegisterMemoryImage(MemoryImage& image) {
  const std::lock_guard lock(registryMutex_);
  registeredImages_.insert(&image);
}

void SharedImageCache::UnregisterMemoryImage(MemoryImage& image) {
  {
    // The registry's lock is let go before the display is called, so no display lock can be taken
    // inside it.
    const std::lock_guard lock(registryMutex_);
    registeredImages_.erase(&image);
  }
  ReleaseImageTexture(image);
}

void SharedImageCache::ReleaseImageTexture(MemoryImage& image) {
  if (display_) display_->DropImageTextures(image);
}

// Only sets a flag. An image acquired again before ReleaseUnused runs has a use count above 0 by
// then and is kept.
void SharedImageCache::NoteSharedImageUnused() { sharedImagesReleased_ = true; }

bool SharedImageCache::HardwareRenderingActive() const { return display_ && display_->Is3D(); }

const NativeDisplay* SharedImageCache::Display() const { return display_; }

bool SharedImageCache::ReadTexturesBack(MemoryImage& image, uint32_t* pixels) {
  return display_ && display_->ReadBackTextures(image, pixels);
}

void SharedImageCache::RebuildAll() {
  const RegistryWalkLock lock(display_, registryMutex_);
  // Goes over the set itself, not a copy as VisitImages does: the call must not unregister the
  // image it is made on, since that would invalidate the iterator.
  for (MemoryImage* image : registeredImages_) image->ApplyDeferredModes();
}

void SharedImageCache::VisitImages(const std::function<void(const std::vector<MemoryImage*>& images)>& visit) {
  const RegistryWalkLock lock(display_, registryMutex_);
  const std::vector<MemoryImage*> images(registeredImages_.begin(), registeredImages_.end());
  visit(images);
}

void SharedImageCache::DropNativeCaches() {
  const RegistryWalkLock lock(display_, registryMutex_);
  for (MemoryImage* image : registeredImages_) image->DropNativeCache();
}

void SharedImageCache::DropAllCaches() {
  const RegistryWalkLock lock(display_, registryMutex_);
  for (MemoryImage* image : registeredImages_) image->DropAllCaches();
}

ImageHandle SharedImageCache::Acquire(const std::string& path, const std::string& variant, bool* isNew) {
  const SharedImageKey key(UpperCaseCopy(path), UpperCaseCopy(variant));
  SharedImage* record = nullptr;
  ImageHandle handle;
  bool loadHere = false;
  {
    std::unique_lock lock(sharedMutex_);
    auto& slot = sharedImages_[key];
    if (!slot) {
      slot = std::make_unique<SharedImage>();
      slot->counted.registry = this;
    }
    record = slot.get();
    // Another thread is making this image: it is handed out only once it is whole.
    sharedImageReady_.wait(lock, [record] { return !record->loading; });
    // A record without an image is new, or its last load failed: this call loads it.
    loadHere = record->image == nullptr;
    // Marks the record before the lock is released, which makes other callers for the same name
    // wait and keeps ReleaseUnused from erasing it during the load.
    record->loading = loadHere;
    handle = record->counted;
  }
  if (loadHere) {
    std::unique_ptr<DDImage> image;
    if (!key.first.empty() && key.first[0] == '!') {
      // Without a display the record stays empty, and the next acquisition tries again.
      if (display_) image = std::make_unique<DDImage>(*display_, this);
    } else {
      // The loader gets the upper-cased path, not the caller's spelling.
      image = loadFile_(key.first);
    }
    {
      const std::lock_guard lock(sharedMutex_);
      record->image = std::move(image);
      record->counted.image = record->image.get();
      record->loading = false;
    }
    sharedImageReady_.notify_all();
  }
  // True for a load that failed as well; it tells who loaded, not whether an image came of it.
  if (isNew) *isNew = loadHere;
  return handle;
}

void SharedImageCache::ReleaseUnused() {
  // The flag is reset before the scan, so a release reported during the scan is dealt with by the
  // next call.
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

void SharedImageCache::ReleaseIdleMemoryStep() {
  if (idleReleaseHeld_) return;
  if (!roundInProgress_) {
    // Calls during a round are not counted: the next round begins with the 100th call after the
    // last one ended.
    if (++updatesSinceRound_ < kUpdatesPerRound) return;
    updatesSinceRound_ = 0;
    roundInProgress_ = true;
    roundResumesAfter_ = nullptr;
    roundReleased_ = false;
  }
  {
    const RegistryWalkLock lock(display_, registryMutex_);
    // The stored address is only compared, never followed, so the walk goes on correctly even if
    // that image has been unregistered. An image registered since at a lower address waits for the
    // next round.
    auto next = roundResumesAfter_ ? registeredImages_.upper_bound(const_cast<MemoryImage*>(roundResumesAfter_))
                                   : registeredImages_.begin();
    std::size_t released = 0;
    // The limit of 1048576 bytes is checked before an image is packed, so a step may exceed it by
    // one image's release. Images that give nothing back do not use it up.
    for (; next != registeredImages_.end() && released < kReleasedBytesPerStep; ++next) {
      released += (*next)->ReleaseIdleMemory(kUndrawnRoundsBeforeDrop);
      roundResumesAfter_ = *next;
    }
    roundReleased_ = roundReleased_ || released > 0;
    // The limit was reached first; the round stays open and the next call resumes it.
    if (next != registeredImages_.end()) return;
  }
  roundInProgress_ = false;
  if (roundReleased_) Platform::ReturnFreedMemory();
}

std::size_t SharedImageCache::SharedCount() {
  const std::lock_guard lock(sharedMutex_);
  return sharedImages_.size();
}

void SharedImageCache::Clear() {
  // Takes no account of use counts or loads, so no other thread may be inside Acquire, which keeps
  // a plain pointer to its record while loading.
  std::map<SharedImageKey, std::unique_ptr<SharedImage>> all;
  {
    const std::lock_guard lock(sharedMutex_);
    all.swap(sharedImages_);
  }
  // Deleted outside the lock, as above.
}

}  // namespace Lumo
