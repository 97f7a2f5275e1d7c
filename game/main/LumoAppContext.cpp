/*
 * Answers the host interfaces by passing calls on to the application object given at construction;
 * sound group volumes are the exception and go straight to the sound library. The methods here
 * keep no copies: sizes, volumes and flags are read from the application at each call. The music
 * interface may be absent, so it is tested before each use.
 */
#include "game/main/LumoAppContext.h"

#include "engine/audio/MusicInterface.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/app/LumoAppBase.h"
#include "engine/graphics/DDImage.h"

namespace Lumo {

bool LumoAppContext::HardwareRenderingActive() const { return app_.HardwareRenderingActive(); }

// Read from the current screen mode at each call, so a size kept by the caller can be out of date
// after a mode change.
IntPoint LumoAppContext::FrameSize() const { return {app_.ScreenModeState().width, app_.ScreenModeState().height}; }

std::unique_ptr<DDImage> LumoAppContext::LoadImageFile(const std::string& path) const {
  return app_.LoadImageFile(path, true);
}

void LumoAppContext::PrepareForDrawing(MemoryImage& image) const { app_.PrepareImageForDrawing(image); }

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

// A null dialog is turned away before the application sees it. True means only that the dialog was
// handed over.
bool LumoAppContext::AttachDialog(Dialog* dialog) {
  if (!dialog) return false;
  app_.AttachDialog(dialog);
  return true;
}

Dialog* LumoAppContext::FindDialog(int id) { return app_.FindDialog(id); }

void LumoAppContext::CloseDialog(int id) { app_.CloseDialog(id); }

double LumoAppContext::MusicVolume() const { return app_.MusicVolume(); }

double LumoAppContext::EffectsVolume() const { return app_.EffectsVolume(); }

// Without a music interface the && stops before the call, so the caller gets false and cannot tell
// this from a false given by the interface itself.
bool LumoAppContext::OpenSong(int song, const std::string& file) {
  return app_.musicInterface && app_.musicInterface->OpenSong(song, file);
}

void LumoAppContext::CloseSong(int song) {
  if (app_.musicInterface) app_.musicInterface->CloseSong(song);
}

// Does nothing without a music interface, and the caller is not told.
void LumoAppContext::FadeSongIn(int song, int offset, double speedPerUpdate, bool noLoop) {
  if (app_.musicInterface) app_.musicInterface->FadeSongIn(song, offset, speedPerUpdate, noLoop);
}

void LumoAppContext::ChangeMusicVolume(double volume) { app_.ChangeMusicVolume(volume); }

void LumoAppContext::ChangeEffectsVolume(double volume) { app_.ChangeEffectsVolume(volume); }

void LumoAppContext::SetSoundGroupVolume(int group, int percent) { Sound::SetGroupVolume(group, percent); }

bool LumoAppContext::HardwareRenderingSupported() const { return app_.HardwareRenderingSupported(); }

bool LumoAppContext::HardwareRenderingRecommended() const { return app_.HardwareRenderingRecommended(); }

bool LumoAppContext::Windowed() const { return app_.ScreenModeState().windowed; }

bool LumoAppContext::WindowedModeUnavailable() const { return app_.ScreenModeState().forcedFullScreen; }

bool LumoAppContext::CustomCursorsEnabled() const { return app_.imageCursorsOn; }

void LumoAppContext::SetCustomCursorsEnabled(bool enabled) { app_.SetCustomCursorsEnabled(enabled); }

// The third argument is fixed to false here, so callers choose only between window and full screen
// and the kind of rendering.
void LumoAppContext::ChangeScreenMode(bool windowed, bool hardware) {
  app_.ChangeScreenMode(windowed, hardware, false);
}

bool LumoAppContext::FractionalUpdatesOn() const { return app_.Timing().vsyncPacedUpdates; }

bool LumoAppContext::DeveloperKeysOn() const { return app_.developerKeys; }

// The application is itself the font host. The pointer is borrowed: it is good only while the
// application lives, and the caller must not delete it.
FontHost* LumoAppContext::ApplicationFontHost() { return &app_; }

}  // namespace Lumo
