/*
 * Keeps the records of images, sounds and fonts by id and answers lookups on them, together with
 * the one error text that all loading and reading share. The Require lookups accept only what is
 * already loaded and throw otherwise, whereas FetchImage loads a missing image on demand. Records
 * own their assets, and the destructor releases these through the host, which must therefore
 * outlive the manager.
 */
#include "engine/resources/ResourceManager.h"

#include "engine/base/FormatText.h"
#include "engine/graphics/DDImage.h"
#include "engine/resources/ResourceHost.h"

namespace Lumo {

// Resetting the id to -1 makes a second call harmless: the slot, which may belong to another sound
// by then, is not freed twice.
void SoundRes::UnloadAsset(ResourceHost* host) {
  if (soundId >= 0 && host) host->FreeSound(soundId);
  soundId = -1;
}

ResourceManager::ResourceManager(ResourceHost* host) : host_(host) {}

ResourceManager::~ResourceManager() {
  for (ResourceMap* map : {&images_, &sounds_, &fonts_}) {
    for (auto& [id, record] : *map) record->UnloadAsset(host_);
  }
}

bool ResourceManager::RecordError(const std::string& text) {
  if (failed_) return false;
  failed_ = true;
  errorText_ = text;
  if (parser_) {
    if (parser_->LineNumber() > 0) errorText_ += " on Line " + std::to_string(parser_->LineNumber());
    if (!parser_->SourceFileName().empty()) errorText_ += " in File '" + parser_->SourceFileName() + "'";
  }
  return false;
}

void ResourceManager::ClearError() {
  failed_ = false;
  errorText_.clear();
}

ImageHandle ResourceManager::RequireImage(const std::string& id) {
  const auto found = images_.find(id);
  if (found != images_.end() && found->second->IsLoaded()) return static_cast<ImageRes&>(*found->second).image;
  // If an earlier error is still kept, this text is discarded and the exception carries the
  // earlier one.
  RecordError(FormatText("Image resource not found: %s", id.c_str()));
  throw ResourceManagerException(ErrorMessage());
}

int ResourceManager::RequireSound(const std::string& id) {
  const auto found = sounds_.find(id);
  if (found != sounds_.end() && found->second->IsLoaded()) return static_cast<SoundRes&>(*found->second).soundId;
  RecordError(FormatText("Sound resource not found: %s", id.c_str()));
  throw ResourceManagerException(ErrorMessage());
}

Font* ResourceManager::RequireFont(const std::string& id) {
  if (Font* font = FindFont(id)) return font;
  RecordError(FormatText("Font resource not found: %s", id.c_str()));
  throw ResourceManagerException(ErrorMessage());
}

// An empty group name counts every record, those supplied by the program included; a named group
// leaves these out, as group loading does.
int ResourceManager::CountGroupResources(const std::string& group) const {
  int count = 0;
  for (const ResourceMap* map : {&images_, &sounds_, &fonts_}) {
    if (group.empty()) {
      count += static_cast<int>(map->size());
      continue;
    }
    for (const auto& [id, record] : *map) {
      if (record->group == group && !record->fromProgram) ++count;
    }
  }
  return count;
}

ImageHandle ResourceManager::FetchImage(const std::string& id) {
  const auto found = images_.find(id);
  if (found == images_.end()) return ImageHandle();
  auto& record = static_cast<ImageRes&>(*found->second);
  if (record.IsLoaded()) return record.image;
  // An image supplied by the program has no file to load, so it stays empty until the program sets
  // it.
  if (record.fromProgram || !LoadImageEntry(record)) return ImageHandle();
  return record.image;
}

MemoryImage* ResourceManager::ImageById(const std::string& id) { return FetchImage(id).AsMemoryImage(); }

Font* ResourceManager::FindFont(const std::string& id) const {
  const auto found = fonts_.find(id);
  // A record whose font is not loaded yet also gives null here.
  return found == fonts_.end() ? nullptr : static_cast<FontRes&>(*found->second).font.get();
}

bool ResourceManager::AddImageResource(const std::string& path, const std::string& alphaImagePath,
                                       const std::string& flags) {
  // Replacing the record would drop an image that is perhaps already loaded.
  if (images_.count(path) != 0) return true;
  // The record joins no group list, so group loading passes it by and FetchImage loads it on first
  // use.
  auto record = std::make_unique<ImageRes>();
  record->id = path;
  record->path = path;
  record->alphaImagePath = alphaImagePath;
  const auto has = [&flags](const char* word) { return flags.find(word) != std::string::npos; };
  record->palettize = !has("nopal");
  record->preferA4R4G4B4 = has("a4r4g4b4");
  record->keepAsSurface = has("ddsurface");
  record->preferA8R8G8B8 = has("a8r8g8b8");
  record->minimalSubdivision = has("minsubdivide");
  // "nobits2d" and "nobits3d" contain "nobits": either discards in both modes.
  record->discardPixels = has("nobits");
  images_.emplace(path, std::move(record));
  return true;
}

}  // namespace Lumo
