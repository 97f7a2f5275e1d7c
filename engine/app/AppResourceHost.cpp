/*
 * Passes the resource manager's requests on to the application object and its sound manager. Each
 * sound call looks the manager up anew and does nothing, or reports failure, while it is null, so
 * the host can be used before sound is set up.
 */
#include "engine/app/AppResourceHost.h"

#include "engine/audio/SoundManager.h"
#include "engine/graphics/DDImage.h"
#include "engine/resources/ImageLib.h"
#include "lib/files/PakInterface.h"

namespace Lumo {

ImageHandle AppResourceHost::AcquireSharedImage(const std::string& path, const std::string& variant, bool* isNew) {
  return app_.AcquireSharedImage(path, variant, isNew);
}

std::unique_ptr<MemoryImage> AppResourceHost::LoadImageFile(const std::string& path) {
  return app_.LoadImageFile(path, false);
}

bool AppResourceHost::HardwareRenderingActive() const { return app_.HardwareRenderingActive(); }

// With no sound manager, -1 stands for "no slot"; OpenSoundAt answers false in the same case.
int AppResourceHost::FirstFreeSoundId() { return app_.soundManager ? app_.soundManager->FirstFreeSoundId() : -1; }

bool AppResourceHost::OpenSoundAt(int id, const std::string& path) {
  return app_.soundManager && app_.soundManager->OpenSoundAt(id, path);
}

void AppResourceHost::SetSoundBaseVolume(int id, double volume) {
  if (app_.soundManager) app_.soundManager->SetSoundBaseVolume(static_cast<unsigned>(id), volume);
}

void AppResourceHost::SetSoundBasePan(int id, int pan) {
  if (app_.soundManager) app_.soundManager->SetSoundBasePan(static_cast<unsigned>(id), pan);
}

void AppResourceHost::FreeSound(int id) {
  if (app_.soundManager) app_.soundManager->FreeSound(id);
}

bool DecodeImageFile(const std::string& path, LumoAppBase::DecodedImage& decoded) {
  // On failure decoded stays as the caller passed it. On success the pixels are moved, not copied,
  // since image is dropped at the return.
  auto image = ImageLib::ReadImageFile(path, true);
  if (!image) return false;
  decoded.width = image->width;
  decoded.height = image->height;
  decoded.pixels = std::move(image->pixels);
  return true;
}

void MountMainArchive() { PakInterface::Instance().MountArchive("main.pak"); }

}  // namespace Lumo
