/*
 * Answers the screens' questions from the global application object; while there is none, the
 * answers are false or null, so callers must expect a null image or font host.
 */
#include "game/screens/ScreenServices.h"

#include "engine/app/LumoAppBase.h"
#include "engine/graphics/DDImage.h"

namespace Lumo {

bool GameFileExists(const std::string& path) { return gAppInstance && gAppInstance->CheckFileExists(path); }

std::unique_ptr<Image> LoadGameImageFile(const std::string& path) {
  if (!gAppInstance) return nullptr;
  return gAppInstance->LoadImageFile(path, true);
}

bool FractionalUpdatesOn() { return gAppInstance && gAppInstance->vsyncPacedUpdates; }

bool DeveloperKeysOn() { return gAppInstance && gAppInstance->developerKeys; }

FontHost* ApplicationFontHost() { return gAppInstance; }

}  // namespace Lumo
