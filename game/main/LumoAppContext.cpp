#include "game/main/LumoAppContext.h"

#include "engine/app/LumoAppBase.h"
#include "engine/graphics/DDImage.h"

namespace Lumo {

bool LumoAppContext::HardwareRenderingActive() const { return app_.HardwareRenderingActive(); }

IntPoint LumoAppContext::FrameSize() const { return {app_.ScreenModeState().width, app_.ScreenModeState().height}; }

std::unique_ptr<DDImage> LumoAppContext::LoadImageFile(const std::string& path) const {
  return app_.LoadImageFile(path, true);
}

bool LumoAppContext::CheckFileExists(const std::string& path) { return app_.CheckFileExists(path); }

bool LumoAppContext::LoadFileIntoBuffer(const std::string& path, Buffer& buffer) {
  return app_.LoadFileIntoBuffer(path, buffer);
}

bool LumoAppContext::SaveBufferToFile(const std::string& path, const Buffer& buffer) {
  return app_.SaveBufferToFile(path, buffer);
}

bool LumoAppContext::DeleteRegistryKey(const std::wstring& name) { return app_.DeleteRegistryKey(name); }

bool LumoAppContext::LoadPropertiesFile(const std::string& path, bool required, bool checkSignature) {
  return app_.LoadPropertiesFile(path, required, checkSignature);
}

std::wstring LumoAppContext::LookupText(const std::string& key) const { return app_.LookupText(key); }

void LumoAppContext::OpenWebPage(const std::string& url, bool shutDownAfter) { app_.OpenWebPage(url, shutDownAfter); }

void LumoAppContext::ShutDownApp() { app_.ShutDownApp(); }

Dialog* LumoAppContext::FindDialog(int id) { return app_.FindDialog(id); }

void LumoAppContext::CloseDialog(int id) { app_.CloseDialog(id); }

double LumoAppContext::MusicVolume() const { return app_.MusicVolume(); }

double LumoAppContext::EffectsVolume() const { return app_.EffectsVolume(); }

bool LumoAppContext::FractionalUpdatesOn() const { return app_.Timing().vsyncPacedUpdates; }

bool LumoAppContext::DeveloperKeysOn() const { return app_.developerKeys; }

FontHost* LumoAppContext::ApplicationFontHost() { return &app_; }

}  // namespace Lumo
