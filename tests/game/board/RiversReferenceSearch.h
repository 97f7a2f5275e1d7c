#pragma once

#include <cstddef>
#include <vector>

// The four-rivers connection search written apart from the game's, step by step, for boards of
// one layer: neighbours, the U-shapes around the tiles, the distance wave from the second
// tile and the tree of every shortest path from the first, whose best line counts. Only
// small boards: the tree can grow without bound on large empty ones.
namespace RiversReference {

// A tile's place in whole tiles: x across, y down.
struct TilePlace {
  int x;
  int y;
};

// Whether tiles a and b of the board are joined by a line of at most three segments.
bool Accepts(const std::vector<TilePlace>& tiles, std::size_t a, std::size_t b);

}  // namespace RiversReference
