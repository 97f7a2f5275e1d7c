/*
 * Answers the effects' requests for pictures, fonts and sounds, turning names into ids and ids
 * into what the application's resource manager holds under them. ReadManifest has to run first,
 * since the picture and font lookups go to what it read. Fonts are built at first request and
 * kept, so the pointers handed out last as long as this object.
 */
#include "tools/fxview/FxViewEffectServices.h"

#include <filesystem>

#include "engine/app/LumoAppBase.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/resources/ImageFont.h"
#include "engine/resources/ResourceManager.h"
#include "game/app/ResourceIds.h"

namespace Lumo {

FxViewEffectServices::FxViewEffectServices(LumoAppBase& app, std::vector<std::string> dataFolders)
    : LumoAppContext(app), app_(app), dataFolders_(std::move(dataFolders)) {}

bool FxViewEffectServices::ReadManifest(std::string& error) {
  if (app_.resourceManager->ReadManifestFile(kResourceManifestFile)) return true;
  error = app_.resourceManager->ErrorMessage();
  return false;
}

int FxViewEffectServices::ResourceIdFromName(const std::string& name) const {
  // The leading :: picks the global function; without it the method would call itself without end.
  const int id = ::ResourceIdFromName(name);
  return id == ResourceId::kCount ? kNotInTable : id;
}

MemoryImage* FxViewEffectServices::ImageFromId(int id) const {
  if (!IsResourceOfKind(id, ResourceKind::kImage)) return nullptr;
  return app_.resourceManager->ImageById(ResourceNameFromId(id));
}

Font* FxViewEffectServices::FontFromId(int id) const {
  if (!IsResourceOfKind(id, ResourceKind::kFont)) return nullptr;
  // A failed lookup leaves an empty entry behind, so the next request searches again.
  auto& font = fonts_[id];
  if (font) return font.get();
  const ResourceManager::ResourceMap& fonts = app_.resourceManager->Fonts();
  const auto record = fonts.find(ResourceNameFromId(id));
  if (record == fonts.end()) return nullptr;
  // The manager reads a font's description from the current folder only, and the build makes
  // the fonts: the manifest's path is looked for below the data folders as well.
  std::string path = record->second->path;
  for (const std::string& folder : dataFolders_) {
    // Once a path exists the later folders are passed over, so the first match wins. With no match
    // the manifest's path is used as it stands.
    if (!std::filesystem::exists(path) && std::filesystem::exists(folder + "/" + record->second->path)) {
      path = folder + "/" + record->second->path;
    }
  }
  font = std::make_unique<ImageFont>(&app_, path);
  return font.get();
}

int FxViewEffectServices::PlayCue(const std::string& cue, bool waveName) {
  return waveName ? Sound::PlayNamedWithWave("base", cue.c_str(), 0) : Sound::PlayNamed(cue.c_str(), 0);
}

bool FxViewEffectServices::IsSoundPlaying(int id) const { return Sound::IsSoundPlaying(id); }

}  // namespace Lumo
