/*
 * Keeps the use count of shared images in step with the handles that point at them. Share counts
 * an image up and Drop counts it down; the destructor and both assignments go through Drop, so a
 * count is given back once per hold.
 */
#include "engine/graphics/ImageHandle.h"

#include "engine/graphics/DDImage.h"
#include "engine/graphics/ImageRegistry.h"
#include "engine/graphics/MemoryImage.h"

namespace Lumo {

ImageHandle::ImageHandle(CountedImage* shared) { Share(shared); }

ImageHandle::ImageHandle(std::unique_ptr<MemoryImage> ownImage) : ownImage_(std::move(ownImage)) {}

// A copy of a copy borrows from the same owner, because the weak pointer is passed on.
ImageHandle::ImageHandle(const ImageHandle& other)
    : borrowedImage_(other.ownImage_ ? std::weak_ptr<MemoryImage>(other.ownImage_) : other.borrowedImage_) {
  Share(other.shared_);
}

ImageHandle& ImageHandle::operator=(const ImageHandle& other) {
  if (this == &other) return *this;
  // Counted up before this handle lets go, so sharing the same image never passes 0.
  CountedImage* shared = other.shared_;
  if (shared) shared->useCount.fetch_add(1);
  Drop();
  shared_ = shared;
  return *this;
}

ImageHandle& ImageHandle::operator=(CountedImage& shared) {
  shared.useCount.fetch_add(1);
  Drop();
  shared_ = &shared;
  return *this;
}

void ImageHandle::Share(CountedImage* shared) {
  shared_ = shared;
  if (shared_) shared_->useCount.fetch_add(1);
}

void ImageHandle::Drop() {
  ownImage_.reset();
  borrowedImage_.reset();
  if (!shared_) return;
  // fetch_sub returns the count before the subtraction, so 1 means this handle was the last.
  if (shared_->useCount.fetch_sub(1) == 1) {
    if (shared_->registry) shared_->registry->NoteSharedImageUnused();
  }
  shared_ = nullptr;
}

MemoryImage* ImageHandle::AsMemoryImage() const {
  if (ownImage_) return ownImage_.get();
  if (auto borrowed = borrowedImage_.lock()) return borrowed.get();
  return AsDDImage();
}

}  // namespace Lumo
