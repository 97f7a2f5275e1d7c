/*
 * Builds the tilesets in the order of the list file's numbers, owns them and hands out borrowed
 * pointers to them. Load does not ask for pictures; those come with LoadImages.
 */
#include "game/app/TilesetList.h"

#include "engine/base/FormatText.h"
#include "game/app/IniLookup.h"
#include "lib/IniFile.h"

void TilesetList::Load(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  const IniSection& list = FindIniSection(file, "Tilesets");
  const IniSection& names = FindIniSection(file, "Names");
  const int count = IniSectionKeyCount(list);
  for (int i = 0; i < count; ++i) {
    const std::string key = Lumo::FormatText("%d", i);
    tilesets_.push_back(std::make_unique<Tileset>(IniText(list, key), *images_));
    // The same number is the key in both sections, which keeps a tileset and its name key paired.
    tilesets_.back()->SetNameKey(IniText(names, key));
  }
}

void TilesetList::SelectAndLoadImages(int index) {
  Select(index);
  LoadImages();
}

void TilesetList::LoadImages() {
  for (const auto& tileset : tilesets_) tileset->LoadImages();
}

Tileset* TilesetList::TilesetAt(int index) const {
  return index >= 0 && index < Count() ? tilesets_[index].get() : nullptr;
}
