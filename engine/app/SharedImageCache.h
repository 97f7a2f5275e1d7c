#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/CountedImage.h"
#include "engine/graphics/ImageHandle.h"
#include "engine/graphics/ImageRegistry.h"

namespace Lumo {

class DDImage;
class DDInterface;

// The program's images: every memory image registers itself here, so that display data can
// be dropped and rebuilt when the display opens again, and images shared by file name are
// kept here by upper-cased path and variant, counted by their handles and deleted after
// the update in which the last handle let go.
//
// Threads: images are made, shared and destroyed on the loading thread too; both tables
// are guarded. An image being made by one thread is handed to another only once whole.
class SharedImageCache : public ImageRegistry {
 public:
  // Makes the display image of a file, or null.
  using FileLoader = std::function<std::unique_ptr<DDImage>(const std::string& path)>;

  explicit SharedImageCache(FileLoader loadFile);
  ~SharedImageCache() override;
  SharedImageCache(const SharedImageCache&) = delete;
  SharedImageCache& operator=(const SharedImageCache&) = delete;

  // The display the images' caches and the "!" images are made for; null while there is
  // none. Not owned.
  void UseDisplay(DDInterface* display) { display_ = display; }

  void RegisterMemoryImage(MemoryImage& image) override;
  void UnregisterMemoryImage(MemoryImage& image) override;
  void ReleaseImageTexture(MemoryImage& image) override;
  void NoteSharedImageUnused() override;
  bool HardwareRenderingActive() const override;
  const NativeDisplay* Display() const override;
  bool ReadTexturesBack(MemoryImage& image, uint32_t* pixels) override;

  // Walks over every registered image: rebuild what a new display needs, drop the native
  // copies, drop every derived form.
  void RebuildAll();
  // Calls back with every registered image while no thread can register or unregister one
  // (images the callback makes or destroys on this thread may, without disturbing the list).
  void VisitImages(const std::function<void(const std::vector<MemoryImage*>& images)>& visit);
  void DropNativeCaches();
  void DropAllCaches();

  // A path starting with "!" gives an empty image the program fills; any other is loaded.
  // isNew tells the caller that this call loaded it. A load that failed is tried again by
  // the next acquisition; a load in progress on another thread is waited for.
  ImageHandle Acquire(const std::string& path, const std::string& variant, bool* isNew);
  // Deletes the shared images no handle uses, once one was reported unused.
  void ReleaseUnused();
  // One update's share of the rounds in which idle pictures give their memory back
  // (MemoryImage::ReleaseIdleMemory): a round begins every kUpdatesPerRound updates and looks
  // at every registered image once, spread over as many updates as its packing takes at
  // kReleasedBytesPerStep an update, so that no update stalls. A picture not drawn in
  // kUndrawnRoundsBeforeDrop rounds in a row (a screen that left) keeps only its packed
  // pixels. A round that gave memory back returns the freed pages to the system at its end.
  // Main thread only, and only while no other thread makes or fills images.
  void ReleaseIdleMemoryStep();
  // While held, the steps do nothing: another thread makes and fills images. Main thread only.
  void HoldIdleRelease(bool held) { idleReleaseHeld_ = held; }
  static constexpr int kUpdatesPerRound = 100;
  static constexpr int kUndrawnRoundsBeforeDrop = 3;
  static constexpr std::size_t kReleasedBytesPerStep = 1 << 20;
  std::size_t SharedCount();
  // Deletes every shared image.
  void Clear();

 private:
  struct SharedImage {
    CountedImage counted;
    std::unique_ptr<DDImage> image;
    bool loading = false;  // being made by the thread that inserted it
  };
  using SharedImageKey = std::pair<std::string, std::string>;

  FileLoader loadFile_;
  DDInterface* display_ = nullptr;

  // The registry's walks may reach images that register others, so its lock is recursive.
  std::recursive_mutex registryMutex_;
  std::set<MemoryImage*> registeredImages_;
  std::mutex sharedMutex_;
  std::condition_variable sharedImageReady_;
  std::map<SharedImageKey, std::unique_ptr<SharedImage>> sharedImages_;
  std::atomic<bool> sharedImagesReleased_{false};

  // The idle rounds: updates since the last round began, and where the round in progress goes
  // on (after that image, by address; the image itself may be gone).
  int updatesSinceRound_ = 0;
  bool roundInProgress_ = false;
  const MemoryImage* roundResumesAfter_ = nullptr;
  bool roundReleased_ = false;
  bool idleReleaseHeld_ = false;
};

}  // namespace Lumo
