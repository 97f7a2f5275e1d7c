#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/app/TilesetEntry.h"

namespace Lumo {
class EffectHost;
}  // namespace Lumo

// One set of tile pictures, read from a tileset file in which every section is one entry
// (in section name order).
class Tileset {
 public:
  // The host turns the picture files into display images; it outlives the tileset.
  Tileset(const std::string& path, const Lumo::EffectHost& images);

  int EntryCount() const { return static_cast<int>(entries_.size()); }
  // Null when the index is outside the tileset.
  TilesetEntry* EntryAt(int index) const;
  // The entry a tile of that kind shows: kinds count from 1. Null when the tileset has no
  // such entry, so a missing entry has no picture.
  TilesetEntry* EntryForKind(int kind) const { return EntryAt(kind - 1); }

  // Loads (again) every entry's pictures through the host.
  void LoadImages();

  // The key of the texts that names the set to the player; empty when the list names none.
  const std::string& NameKey() const { return nameKey_; }
  void SetNameKey(const std::string& key) { nameKey_ = key; }

 private:
  const Lumo::EffectHost* images_;
  std::vector<std::unique_ptr<TilesetEntry>> entries_;
  std::string nameKey_;
};
