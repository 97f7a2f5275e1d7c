#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The layers of the source tree, bottom first. A file may include headers of its own layer
// and of the layers below it, never of one above: that keeps every folder a library that
// links only downwards. Folders that do not exist yet have their place already.
struct SourceLayer {
  std::string_view folder;
  int rank;
};

inline constexpr SourceLayer kSourceLayers[] = {
    {"platform", 0},
    {"lib", 1},
    {"engine/raster", 2},
    {"engine/base", 3},
    {"engine/graphics", 4},
    {"engine/resources", 5},
    {"engine/widgets", 6},
    {"audio", 7},
    {"engine/app", 8},
    {"engine/demo", 9},
    {"fx", 10},
    {"game/app", 11},
    {"game/board", 12},
    {"game/screens", 13},
    {"game/play", 14},  // the play screen, over the screen framework and the board
    {"game/main", 15},  // the game's application, which builds the screens and serves them
    {"tools", 16},      // the programs that make the data set may use anything; nothing uses them
};

// The layer folder a path below the source root lies in ("engine/base/Buffer.h" lies in
// "engine/base"); empty when it lies in none.
std::string_view LayerFolderOf(std::string_view relativePath);

// True when a file of the first layer folder may include a header of the second.
bool MayInclude(std::string_view fromFolder, std::string_view toFolder);

// One `#include "..."` of a source file that breaks the layering, or a source file that lies
// in no layer, described for a person to read.
struct LayeringFault {
  std::string file;  // below the source root
  int line;
  std::string what;
};

// Reads every C++ source and header below the root, except the tests, the benchmarks and
// build trees, and checks each `#include "..."` against the layers. An include is looked up
// below the root first, then beside the including file.
std::vector<LayeringFault> FindLayeringFaults(const std::filesystem::path& sourceRoot);
