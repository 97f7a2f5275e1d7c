/*
 * Reads the entries' numbers and file names at construction; their pictures are loaded only by
 * LoadImages, through the host kept as a pointer.
 */
#include "game/app/Tileset.h"

#include "engine/graphics/DDImage.h"
#include "fx/EffectHost.h"
#include "game/app/IniLookup.h"
#include "lib/IniFile.h"

Tileset::Tileset(const std::string& path, const Lumo::EffectHost& images) : images_(&images) {
  IniFile_t file;
  file.Load(path, true);
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    const IniSection& values = section->second;
    auto entry = std::make_unique<TilesetEntry>();
    entry->group = values.GetInt("group", 0);
    entry->type = values.GetInt("type", 0);
    entry->spriteFile = IniText(values, "sprite");
    entry->effectFile = IniText(values, "effect");
    entry->effectType = values.GetInt("EffectType", -1);
    entries_.push_back(std::move(entry));
  }
}

// Kind 0 reaches this as index 0 - 1 = -1 and gives null.
TilesetEntry* Tileset::EntryAt(int index) const {
  return index >= 0 && index < EntryCount() ? entries_[index].get() : nullptr;
}

void Tileset::LoadImages() {
  for (const auto& entry : entries_) {
    entry->spriteImage = images_->LoadImageFile(entry->spriteFile);
    // Without an effect file the host is not asked at all, and the null also replaces an image
    // from an earlier load.
    entry->effectImage = entry->effectFile.empty() ? nullptr : images_->LoadImageFile(entry->effectFile);
  }
}
