#pragma once

#include <memory>
#include <string>

namespace Lumo::ImageLib {
class Image;
}

// The contact sheet of the game's tilesets: for each tileset of "tilesets/tilesets.set" (read
// from the current folder, the game folder, through TilesetList) a title line and a grid of
// its entries, each drawn by the engine as the board draws a tile picture, with its number,
// group and type below it. A picture that is missing shows as an empty frame.
namespace ContactSheet {

// Null when the label font ("fonts/default") cannot be loaded.
std::unique_ptr<Lumo::ImageLib::Image> Draw(std::string& error);

}  // namespace ContactSheet
