#pragma once

#include <array>
#include <vector>

#include "game/board/Layout.h"

namespace Lumo {

// The four-rivers mode: two matching tiles with nothing on them pair when a line of at
// most three straight segments joins them through empty places, around the outside of the
// tiles if need be. Side neighbours block nothing, so a tile is free (and a hover target)
// as soon as it is uncovered.
//
// The line runs on a grid of whole tiles: the tile whose top-left half-cell is (row,
// column) sits at (row / 2 + 2, column / 2 + 2) of 16 x 24 places; the outermost ring is
// a wall and the ring inside it a free margin around the board.
class Layout4Rivers_t : public Layout_t {
 public:
  static constexpr int kRiverRows = 16;
  static constexpr int kRiverColumns = 24;
  static constexpr int kMaxSegments = 3;

  // A place of the line in half-cells.
  struct RiverPoint {
    int x;
    int y;
  };

  // Whether a line joins the two tiles; segments is its number of straight segments (the
  // fewest possible) and Path() its corners from b to a.
  bool FindPath(int a, int b, int& segments);
  const std::vector<RiverPoint>& Path() const { return path_; }

  void FindFreePairs() override;
  bool CanRemovePair(int a, int b) override;
  bool IsTileFree(int item) const override;
  bool ShouldShadeTile(const TileCell& cell, int item) const override;

 private:
  enum Place : unsigned char { kOpen = 0, kTile = 1, kWall = 2 };
  static constexpr int kUnreached = 1000;

  // The places of the present tiles and the wall; the start tile's place left open.
  void BuildRiversGrid(int start);
  // From the start tile's place, the fewest segments that reach each open place and each
  // tile's place (as the line's end), up to kMaxSegments; where each came from.
  void SpreadLines(int start);
  int SegmentsToTile(int item) const;
  static int RiverRow(const TileCell& tile) { return tile.row / 2 + 2; }
  static int RiverColumn(const TileCell& tile) { return tile.column / 2 + 2; }

  std::array<std::array<Place, kRiverColumns>, kRiverRows> riversGrid_{};
  std::array<std::array<int, kRiverColumns>, kRiverRows> segments_{};
  // The place the segment reaching each place started from.
  std::array<std::array<int, kRiverColumns>, kRiverRows> cameFrom_{};
  std::vector<RiverPoint> path_;
};

}  // namespace Lumo
