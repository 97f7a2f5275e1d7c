#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/app/Tileset.h"

// The tilesets the player can choose among, read from the list file whose "Tilesets" keys
// "0", "1", ... name the tileset files. The logical-pair mode plays with the last one.
class TilesetList {
 public:
  // The host turns the picture files into display images; it outlives the list.
  explicit TilesetList(const Lumo::EffectHost& images) : images_(&images) {}

  // Appends the tilesets of the list file. A key missing from 0 .. (number of keys - 1)
  // gives an empty tileset in its place. The section "Names" gives each tileset by its
  // number the key of the texts that names it.
  void Load(const std::string& path);
  // Makes the index current and loads the pictures of every tileset, so whichever one a
  // screen draws has them.
  void SelectAndLoadImages(int index);
  // The two halves of it: the pictures of every tileset loaded (again), and the index made
  // current with the pictures left as they are.
  void LoadImages();
  void Select(int index) { currentIndex_ = index; }

  int Count() const { return static_cast<int>(tilesets_.size()); }
  int CurrentIndex() const { return currentIndex_; }
  // Null when the index is outside the list.
  Tileset* TilesetAt(int index) const;
  Tileset* Current() const { return TilesetAt(currentIndex_); }
  Tileset* Last() const { return TilesetAt(Count() - 1); }

 private:
  const Lumo::EffectHost* images_;
  int currentIndex_ = 0;
  std::vector<std::unique_ptr<Tileset>> tilesets_;
};
