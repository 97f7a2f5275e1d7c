#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Lumo::ImageLib {
class Image;
}

// A dealt layout drawn as the play screen shows it, 1024 x 768 on a dark green ground, for
// the people who make layouts and tile art. Read from the current folder (the game folder):
// the layout from "Layouts/", the tiles from the first tileset of "tilesets/tilesets.set";
// pictures not found there are looked for below each data folder. The layout is dealt after
// srand(seed); the first available pair shows the selection on its first tile and the hover
// on its second, and with shade on the tiles that cannot be taken are darkened.
namespace BoardShot {

struct Options {
  std::vector<std::string> dataFolders;
  unsigned int seed = 1;
  bool shade = false;
  std::string layout;
};

// Null, with the reason in error, when the layout does not load.
std::unique_ptr<Lumo::ImageLib::Image> Draw(const Options& options, std::string& error);

}  // namespace BoardShot
