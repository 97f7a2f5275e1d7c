#include "game/board/Layout4Rivers.h"

#include <algorithm>
#include <span>

#include "game/board/RandomShuffle.h"

namespace Lumo {
namespace {

constexpr int kStepRow[] = {1, -1, 0, 0};
constexpr int kStepColumn[] = {0, 0, 1, -1};

}  // namespace

void Layout4Rivers_t::BuildRiversGrid(int start) {
  for (int y = 0; y < kRiverRows; ++y) {
    for (int x = 0; x < kRiverColumns; ++x) {
      const bool wall = y == 0 || y == kRiverRows - 1 || x == 0 || x == kRiverColumns - 1;
      riversGrid_[y][x] = wall ? kWall : kOpen;
    }
  }
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (tile.present) riversGrid_[RiverRow(tile)][RiverColumn(tile)] = kTile;
  }
  // A tile lying under the start tile does not stand in the start's own way.
  const TileCell& first = Item(start).First();
  riversGrid_[RiverRow(first)][RiverColumn(first)] = kOpen;
}

void Layout4Rivers_t::SpreadLines(int start) {
  BuildRiversGrid(start);
  for (auto& row : segments_) row.fill(kUnreached);
  const TileCell& first = Item(start).First();
  segments_[RiverRow(first)][RiverColumn(first)] = 0;
  std::vector<int> sources{RiverRow(first) * kRiverColumns + RiverColumn(first)};
  std::vector<int> reached;
  // Every place reached with k segments sends a straight line in each direction; it ends
  // at the wall, at a tile (which it reaches as the line's end) or where a line of at
  // most k segments has been, since that place sends the same line itself.
  for (int k = 0; k < kMaxSegments; ++k) {
    reached.clear();
    for (const int source : sources) {
      const int sourceRow = source / kRiverColumns;
      const int sourceColumn = source % kRiverColumns;
      for (int d = 0; d < 4; ++d) {
        int y = sourceRow + kStepRow[d];
        int x = sourceColumn + kStepColumn[d];
        for (; riversGrid_[y][x] != kWall; y += kStepRow[d], x += kStepColumn[d]) {
          if (riversGrid_[y][x] == kTile) {
            if (segments_[y][x] > k + 1) {
              segments_[y][x] = k + 1;
              cameFrom_[y][x] = source;
            }
            break;
          }
          if (segments_[y][x] <= k) break;
          if (segments_[y][x] > k + 1) {
            segments_[y][x] = k + 1;
            cameFrom_[y][x] = source;
            reached.push_back(y * kRiverColumns + x);
          }
        }
      }
    }
    sources.swap(reached);
  }
}

int Layout4Rivers_t::SegmentsToTile(int item) const {
  const TileCell& tile = Item(item).First();
  return segments_[RiverRow(tile)][RiverColumn(tile)];
}

bool Layout4Rivers_t::FindPath(int a, int b, int& segments) {
  segments = 0;
  path_.clear();
  SpreadLines(a);
  const int found = SegmentsToTile(b);
  if (found > kMaxSegments) return false;
  segments = found;
  const TileCell& end = Item(b).First();
  int place = RiverRow(end) * kRiverColumns + RiverColumn(end);
  for (int corner = 0; corner <= found; ++corner) {
    const int y = place / kRiverColumns;
    const int x = place % kRiverColumns;
    path_.push_back({(x - 2) * 2, (y - 2) * 2});
    place = cameFrom_[y][x];
  }
  return true;
}

bool Layout4Rivers_t::CanRemovePair(int a, int b) {
  int segments = 0;
  return KindsMatch(a, b, false) && IsUncovered(a) && IsUncovered(b) && FindPath(a, b, segments) &&
         segments <= kMaxSegments;
}

void Layout4Rivers_t::FindFreePairs() {
  hintIndex_ = -1;
  availablePairs_.clear();
  std::vector<int> candidates;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (tile.present && (tile.type == TileType::kPlain || tile.type == TileType::kGoal) && IsUncovered(i)) {
      candidates.push_back(i);
    }
  }
  // One spread of lines from each tile answers for all its partners.
  for (std::size_t j = 0; j < candidates.size(); ++j) {
    const int a = candidates[j];
    bool spread = false;
    for (std::size_t i = j + 1; i < candidates.size(); ++i) {
      const int b = candidates[i];
      if (Item(a).First().type != Item(b).First().type || !KindsMatch(a, b, false)) continue;
      if (!spread) {
        SpreadLines(a);
        spread = true;
      }
      if (SegmentsToTile(b) <= kMaxSegments) availablePairs_.emplace_back(a, b);
    }
  }
  RandomShuffle(std::span<std::pair<int, int>>(availablePairs_));
}

bool Layout4Rivers_t::IsTileFree(int item) const { return IsUncovered(item); }

bool Layout4Rivers_t::ShouldShadeTile(const TileCell& /*cell*/, int /*item*/) const { return false; }

}  // namespace Lumo
