#pragma once

#include <memory>
#include <string>

#include "engine/graphics/ImageHandle.h"

namespace Lumo {

class MemoryImage;

// What the resource manager asks of the application: its shared display images, image
// files turned into display images, whether the display renders in 3-D, and the sound slots
// of its sound manager. The application implements it; tests bring their own.
class ResourceHost {
 public:
  virtual ~ResourceHost() = default;

  // The shared image for the path and variant (both without regard to case), loaded on the
  // first request; isNew tells whether this call loaded it. Empty when loading failed.
  virtual ImageHandle AcquireSharedImage(const std::string& path, const std::string& variant, bool* isNew) = 0;
  // A new display image with the file's pixels (alpha companions applied), or null.
  virtual std::unique_ptr<MemoryImage> LoadImageFile(const std::string& path) = 0;
  virtual bool HardwareRenderingActive() const = 0;

  // The lowest free sound id, -1 when there is none (or no sound manager).
  virtual int FirstFreeSoundId() = 0;
  virtual bool OpenSoundAt(int id, const std::string& path) = 0;
  virtual void SetSoundBaseVolume(int id, double volume) = 0;
  virtual void SetSoundBasePan(int id, int pan) = 0;
  virtual void FreeSound(int id) = 0;
};

}  // namespace Lumo
