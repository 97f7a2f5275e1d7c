/*
 * Answers whether two tiles can be linked, by painting the board on a grid built afresh for each
 * call, so nothing is kept between calls. Accepts tries the cheap cases first and returns at the
 * first success. FindU must read the grid before SpreadWave writes distances from the second tile
 * into it, which WalkTree then follows down from the first. The two searches complement each
 * other: a line of up to three segments is either a detour shaped like a U or as short as an
 * unobstructed path can be.
 */
#include "RiversReferenceSearch.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace RiversReference {
namespace {

// The outermost ring is border. Accepts shifts places by two, so x from 0 to 19 and y from 0 to 11
// leave a free ring inside it for lines around the board: 19 + 2 = 21, beside free column 22.
constexpr int kRows = 16;
constexpr int kColumns = 24;
// Must exceed every wave distance; the 14 by 22 interior has only 308 cells.
constexpr int kBlocked = 1000;

using Grid = std::array<std::array<int, kColumns>, kRows>;

struct Cell {
  int x;
  int y;
};

// 1 + the turns of a line through the cells; a line of one cell has 0 segments and one of
// two cells 2.
int CountSegments(const std::vector<Cell>& cells) {
  if (cells.size() == 1) return 0;
  if (cells.size() == 2) return 2;
  int turns = 0;
  for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
    const bool inHorizontal = cells[i].y == cells[i - 1].y;
    const bool outHorizontal = cells[i + 1].y == cells[i].y;
    if (inHorizontal != outHorizontal) ++turns;
  }
  return 1 + turns;
}

// The U-shapes whose legs leave both tiles in one direction (dx, dy) and meet a
// connecting segment across.
bool FindU(const Grid& grid, Cell a, Cell b, int dx, int dy) {
  const auto reach = [&grid, dx, dy](Cell from) {
    // Starts one step out, so a leg blocked at once yields the tile's own cell.
    Cell at{from.x + dx, from.y + dy};
    while (grid[at.y][at.x] != kBlocked) at = {at.x + dx, at.y + dy};
    return Cell{at.x - dx, at.y - dy};
  };
  const Cell ra = reach(a);
  const Cell rb = reach(b);
  if (dy == 0) {
    const int limitA = ra.x;
    const int limitB = rb.x;
    int first = 0;
    int last = 0;
    if (dx < 0) {
      // With a.x = 5 and b.x = 8, b's leg must get past column 5; the crossing column is then
      // sought from the nearer leg end up to column 4.
      if (!(limitA < b.x && limitB < a.x)) return false;
      first = std::max(limitA, limitB);
      last = std::min(a.x - 1, b.x - 1);
    } else {
      if (!(limitA > b.x && limitB > a.x)) return false;
      first = std::max(a.x + 1, b.x + 1);
      last = std::min(limitA, limitB);
    }
    for (int x = first; x <= last; ++x) {
      bool open = true;
      for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) open = open && grid[y][x] != kBlocked;
      if (open) return true;
    }
    return false;
  }
  const int limitA = ra.y;
  const int limitB = rb.y;
  int first = 0;
  int last = 0;
  if (dy < 0) {
    if (!(limitA < b.y && limitB < a.y)) return false;
    first = std::max(limitA, limitB);
    last = std::min(a.y - 1, b.y - 1);
  } else {
    if (!(limitA > b.y && limitB > a.y)) return false;
    first = std::max(a.y + 1, b.y + 1);
    last = std::min(limitA, limitB);
  }
  for (int y = first; y <= last; ++y) {
    bool open = true;
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) open = open && grid[y][x] != kBlocked;
    if (open) return true;
  }
  return false;
}

// Adds one ring per call: new cells get key + 1, which the same scan doesn't match. False means
// nothing was left to reach.
bool SpreadWave(Grid& grid, int key) {
  bool changed = false;
  for (int y = 1; y <= 14; ++y) {
    for (int x = 1; x <= 22; ++x) {
      if (grid[y][x] != 0) continue;
      if (grid[y - 1][x] == key || grid[y + 1][x] == key || grid[y][x - 1] == key || grid[y][x + 1] == key) {
        grid[y][x] = key + 1;
        changed = true;
      }
    }
  }
  return changed;
}

// Walks the tree of shortest paths down the distances, directions in a fixed order,
// and answers whether a leaf's line has fewer than four segments. A branch that already
// has four is not followed: its lines cannot get fewer.
bool WalkTree(const Grid& grid, std::vector<Cell>& line) {
  const Cell at = line.back();
  if (line.size() > 1 && grid[at.y][at.x] == 1) return CountSegments(line) < 4;
  if (line.size() > 2 && CountSegments(line) >= 4) return false;
  constexpr Cell kSteps[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  for (const Cell step : kSteps) {
    const Cell next{at.x + step.x, at.y + step.y};
    // Adjacent reached cells differ by one, so only steps towards the second tile pass. A first
    // tile the wave missed still holds 0 and has no lower neighbour.
    if (grid[next.y][next.x] >= grid[at.y][at.x]) continue;
    line.push_back(next);
    const bool found = WalkTree(grid, line);
    line.pop_back();
    if (found) return true;
  }
  return false;
}

}  // namespace

bool Accepts(const std::vector<TilePlace>& tiles, std::size_t a, std::size_t b) {
  const TilePlace& ta = tiles[a];
  const TilePlace& tb = tiles[b];
  if ((std::abs(tb.x - ta.x) == 1 && ta.y == tb.y) || (std::abs(tb.y - ta.y) == 1 && ta.x == tb.x)) return true;

  Grid grid{};
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      if (y == 0 || y == kRows - 1 || x == 0 || x == kColumns - 1) grid[y][x] = kBlocked;
    }
  }
  const Cell ca{ta.x + 2, ta.y + 2};
  const Cell cb{tb.x + 2, tb.y + 2};
  grid[ca.y][ca.x] = 0;
  grid[cb.y][cb.x] = 1;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (i != a && i != b) grid[tiles[i].y + 2][tiles[i].x + 2] = kBlocked;
  }

  // In a shared row, sideways legs would overlap instead of forming a U.
  if (ca.y != cb.y && (FindU(grid, ca, cb, -1, 0) || FindU(grid, ca, cb, 1, 0))) return true;
  if (ca.x != cb.x && (FindU(grid, ca, cb, 0, -1) || FindU(grid, ca, cb, 0, 1))) return true;

  if (!SpreadWave(grid, 1)) return false;
  int key = 2;
  while (SpreadWave(grid, key)) ++key;
  std::vector<Cell> line{ca};
  return WalkTree(grid, line);
}

}  // namespace RiversReference
