/*
 * Works out how an image is cut into textures within a device's limits. BuildPieceGrid rounds the
 * whole image size to get the full piece, then rounds what is left for the last column, last row
 * and corner. RoundTextureSize does each rounding, with sides from a table built on first use or
 * from the next power of two.
 */
#include "engine/graphics/TexturePieces.h"

#include <array>
#include <cstddef>

namespace Lumo {
namespace {

constexpr int kTableLength = 1024;
// A piece may waste this many texels, or keep a remainder this small.
constexpr int kSlack = 64;

bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

std::array<int, kTableLength> BuildPieceTable() {
  std::array<int, kTableLength> table{};
  int power = 1;
  for (int length = 0; length < kTableLength; ++length) {
    if (length > power) power *= 2;
    if (power - length <= kSlack) {
      table[length] = power;
      continue;
    }
    // Length 600 tries 512, 256 and 128, each leaving 88, and settles on 64, which leaves 24. The
    // halving ends at 64 at the latest, where a remainder is below kSlack.
    int piece = power / 2;
    while (length % piece >= kSlack && !IsPowerOfTwo(length % piece)) piece /= 2;
    table[length] = piece;
  }
  return table;
}

int PowerOfTwoAtLeast(int length) {
  int power = 1;
  while (power < length) power *= 2;
  return power;
}

int RoundSide(int length, int maximum, bool toPowerOfTwo) {
  // Answered before the table is asked, so a maximum of at most 1024 keeps PieceLength's index
  // inside it.
  if (length >= maximum) return maximum;
  return toPowerOfTwo ? PowerOfTwoAtLeast(length) : PieceLength(length);
}

}  // namespace

int PieceLength(int length) {
  static const std::array<int, kTableLength> table = BuildPieceTable();
  return table[static_cast<size_t>(length)];
}

void RoundTextureSize(int& width, int& height, bool remainder, uint32_t flags, const TextureLimits& limits) {
  const bool toPowerOfTwo = remainder || (flags & kTextureMinSubdivide) != 0;
  width = RoundSide(width, limits.maxWidth, toPowerOfTwo);
  height = RoundSide(height, limits.maxHeight, toPowerOfTwo);
  if (width < limits.minWidth) width = limits.minWidth;
  if (height < limits.minHeight) height = limits.minHeight;
  // Only the shorter side grows: with maxAspect 8, 256 x 8 becomes 256 x 32. Both sides must be
  // above 0 here, or the doubling would never end.
  if (height < width) {
    while (width > limits.maxAspect * height) height *= 2;
  } else if (width < height) {
    while (height > limits.maxAspect * width) width *= 2;
  }
}

PieceGrid BuildPieceGrid(int width, int height, uint32_t flags, const TextureLimits& limits) {
  PieceGrid grid;
  int pieceWidth = width;
  int pieceHeight = height;
  RoundTextureSize(pieceWidth, pieceHeight, false, flags, limits);
  grid.pieceWidth = pieceWidth;
  grid.pieceHeight = pieceHeight;

  PieceGrid::TextureSize lastColumn{pieceWidth, pieceHeight};
  if (width % pieceWidth != 0) {
    lastColumn = {width % pieceWidth, pieceHeight};
    RoundTextureSize(lastColumn.width, lastColumn.height, true, flags, limits);
  }
  PieceGrid::TextureSize lastRow{pieceWidth, pieceHeight};
  if (height % pieceHeight != 0) {
    lastRow = {pieceWidth, height % pieceHeight};
    RoundTextureSize(lastRow.width, lastRow.height, true, flags, limits);
  }
  PieceGrid::TextureSize corner{lastColumn.width, lastRow.height};
  RoundTextureSize(corner.width, corner.height, true, flags, limits);

  grid.columns = (width + pieceWidth - 1) / pieceWidth;
  grid.rows = (height + pieceHeight - 1) / pieceHeight;
  grid.textures.assign(static_cast<size_t>(grid.columns) * grid.rows, {pieceWidth, pieceHeight});
  // The order matters: the last row overwrites the bottom entry of the last column, and the corner
  // then replaces that one.
  for (int row = 0; row < grid.rows; ++row) grid.textures[row * grid.columns + grid.columns - 1] = lastColumn;
  for (int column = 0; column < grid.columns; ++column)
    grid.textures[(grid.rows - 1) * grid.columns + column] = lastRow;
  grid.textures.back() = corner;
  // An image 300 wide in pieces of 256 has 2 columns and a uScale of 1.171875.
  grid.uScale = static_cast<float>(width) / static_cast<float>(pieceWidth);
  grid.vScale = static_cast<float>(height) / static_cast<float>(pieceHeight);
  return grid;
}

}  // namespace Lumo
