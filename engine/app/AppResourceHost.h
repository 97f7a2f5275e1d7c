#pragma once

#include <string>

#include "engine/app/LumoAppBase.h"
#include "engine/resources/ResourceHost.h"

namespace Lumo {

// The application's side of its resource manager: shared images and image files through
// the application, 3-D state from its display, sound slots from its sound manager (none
// before set-up has made one).
class AppResourceHost : public ResourceHost {
 public:
  explicit AppResourceHost(LumoAppBase& app) : app_(app) {}

  ImageHandle AcquireSharedImage(const std::string& path, const std::string& variant, bool* isNew) override;
  std::unique_ptr<MemoryImage> LoadImageFile(const std::string& path) override;
  bool HardwareRenderingActive() const override;
  int FirstFreeSoundId() override;
  bool OpenSoundAt(int id, const std::string& path) override;
  void SetSoundBaseVolume(int id, double volume) override;
  void SetSoundBasePan(int id, int pan) override;
  void FreeSound(int id) override;

 private:
  LumoAppBase& app_;
};

// The image library as the application's image-file decoder: alpha companions included.
bool DecodeImageFile(const std::string& path, LumoAppBase::DecodedImage& decoded);

// Adds "main.pak" in the current folder to the archive layer; a missing or bad archive
// leaves every file to the folder.
void MountMainArchive();

}  // namespace Lumo
