/*
 * Answers questions about the display mode, frame size and image files by forwarding them to the
 * global application object, whose existence is checked on every call.
 */
#include "fx/AppServices.h"

#include "engine/app/LumoAppBase.h"
#include "engine/graphics/DDImage.h"

namespace Lumo {

bool HardwareRenderingActive() { return gAppInstance && gAppInstance->HardwareRenderingActive(); }

int AppWidth() { return gAppInstance ? gAppInstance->width : 1024; }

int AppHeight() { return gAppInstance ? gAppInstance->height : 768; }

std::unique_ptr<MemoryImage> LoadAppImageFile(const std::string& path) {
  if (!gAppInstance) return nullptr;
  return gAppInstance->LoadImageFile(path, true);
}

}  // namespace Lumo
