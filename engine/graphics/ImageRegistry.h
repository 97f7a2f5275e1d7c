#pragma once

#include <cstdint>

namespace Lumo {

class MemoryImage;
class NativeDisplay;

// What an image asks of the application that keeps the program's images: every memory image
// registers itself when made and unregisters when destroyed, shared-image handles report a
// use count that reached 0, and the display-dependent caches need the display. The
// application implements it and hands it to whatever makes images for it; an image made
// without one stands alone (no display, no textures, nobody to tell).
class ImageRegistry {
 public:
  virtual ~ImageRegistry() = default;

  virtual void RegisterMemoryImage(MemoryImage& image) = 0;
  // Also drops the image's texture data.
  virtual void UnregisterMemoryImage(MemoryImage& image) = 0;
  virtual void ReleaseImageTexture(MemoryImage& image) = 0;
  // A shared image's last handle let go: cleaning up is due.
  virtual void NoteSharedImageUnused() = 0;
  virtual bool HardwareRenderingActive() const = 0;
  // Null while there is no display.
  virtual const NativeDisplay* Display() const = 0;
  // Reads the image's textures back into width·height pixels; false when the textures are
  // missing or were built from an older picture.
  virtual bool ReadTexturesBack(MemoryImage& image, uint32_t* pixels) = 0;
};

}  // namespace Lumo
