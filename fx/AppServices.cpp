#include "fx/AppServices.h"

#include "engine/app/LumoAppBase.h"
#include "engine/graphics/DDImage.h"

namespace Lumo {

bool HardwareRenderingActive() { return gAppInstance && gAppInstance->HardwareRenderingActive(); }

IntPoint AppFrameSize() {
  return gAppInstance ? IntPoint{gAppInstance->width, gAppInstance->height} : IntPoint{1024, 768};
}

std::unique_ptr<MemoryImage> LoadAppImageFile(const std::string& path) {
  if (!gAppInstance) return nullptr;
  return gAppInstance->LoadImageFile(path, true);
}

}  // namespace Lumo
