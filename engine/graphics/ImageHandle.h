#pragma once

#include <memory>

#include "engine/graphics/CountedImage.h"

namespace Lumo {

class DDImage;
class MemoryImage;

// A user's hold on an image: either a shared image of the application's cache, whose use
// count it keeps, or an image of its own. Handles never delete shared images: when the last
// handle lets go the application is told that cleaning up is due.
//
// A copy shares the other's shared image and sees its own image without owning it; once the
// owner drops that image the copy no longer sees it.
class ImageHandle {
 public:
  ImageHandle() = default;
  // May be null.
  explicit ImageHandle(CountedImage* shared);
  // A handle that owns its image.
  explicit ImageHandle(std::unique_ptr<MemoryImage> ownImage);
  ImageHandle(const ImageHandle& other);
  ~ImageHandle() { Drop(); }

  // Shares the other's shared image; the other's own image is not taken.
  ImageHandle& operator=(const ImageHandle& other);
  ImageHandle& operator=(CountedImage& shared);

  // Deletes an owned image and lets go of the shared one.
  void Drop();

  // The own image when there is one, else the shared image, else null.
  MemoryImage* AsMemoryImage() const;
  // The shared image, or null.
  DDImage* AsDDImage() const { return shared_ ? shared_->image : nullptr; }

 private:
  void Share(CountedImage* shared);

  CountedImage* shared_ = nullptr;
  std::shared_ptr<MemoryImage> ownImage_;     // set in the owning handle only
  std::weak_ptr<MemoryImage> borrowedImage_;  // a copy's view of another handle's own image
};

}  // namespace Lumo
