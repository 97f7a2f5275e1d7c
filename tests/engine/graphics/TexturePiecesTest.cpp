/*
 * Checks how an image is cut into textures, from single lengths up to whole grids. PieceLength
 * picks the piece for one dimension, RoundTextureSize applies limits and flags to a width and
 * height, and BuildPieceGrid lays out full pieces with smaller textures for the last column and
 * row. The expected sizes are literals, so a change to the length table shows up at all three
 * levels.
 */
#include <gtest/gtest.h>

#include "engine/graphics/TexturePieces.h"

namespace Lumo {
namespace {

// Minimum 1 x 1 and maximum 1024 x 1024; the default aspect limit is too wide to affect these
// sizes.
TextureLimits Limits1024(int maxAspect = 65536) { return {1, 1, 1024, 1024, maxAspect}; }

TEST(TexturePiecesTest, PieceLengthsFollowTheTable) {
  struct Case {
    int length;
    int piece;
  };
  // The table's sample entries: kept whole up to 64 wasted texels, otherwise a power of two
  // whose remainder is small (600 -> 64) or itself a power of two (640 -> 512).
  const Case cases[] = {{0, 1},     {3, 4},    {65, 128},  {129, 128}, {192, 256}, {300, 256},  {400, 128},
                        {480, 512}, {600, 64}, {640, 512}, {768, 512}, {800, 256}, {1000, 1024}};
  for (const Case& c : cases) EXPECT_EQ(PieceLength(c.length), c.piece) << c.length;
}

TEST(TexturePiecesTest, TextureSizesKeepWithinTheLimits) {
  struct Case {
    const char* name;
    int width, height;
    bool remainder;
    uint32_t flags;
    TextureLimits limits;
    int expectedWidth, expectedHeight;
  };
  // The table applies to full pieces only: 300 becomes 256 as a piece but 512 as a remainder,
  // because a remainder has to fit in one texture. The aspect limit grows the short side and
  // leaves the long one, so 512 x 64 at aspect 1 becomes 512 x 512.
  const Case cases[] = {
      {"full piece takes the table", 600, 300, false, 0, Limits1024(), 64, 256},
      {"remainder rounds up to a power of two", 88, 300, true, 0, Limits1024(), 128, 512},
      {"minsubdivide rounds up too", 600, 300, false, kTextureMinSubdivide, Limits1024(), 1024, 512},
      {"at or above the maximum takes the maximum", 2048, 1024, false, 0, Limits1024(), 1024, 1024},
      {"raised to the minimum", 3, 3, true, 0, {16, 8, 1024, 1024, 65536}, 16, 8},
      {"aspect 1 makes a square", 512, 64, false, 0, Limits1024(1), 512, 512},
      {"aspect 2 doubles the short side once", 64, 256, true, 0, Limits1024(2), 128, 256},
      {"the default limits", 100, 20, false, 0, TextureLimits{}, 64, 64},
  };
  for (const Case& c : cases) {
    int width = c.width, height = c.height;
    // Rewrites both sizes in place, hence the copies.
    RoundTextureSize(width, height, c.remainder, c.flags, c.limits);
    EXPECT_EQ(width, c.expectedWidth) << c.name;
    EXPECT_EQ(height, c.expectedHeight) << c.name;
  }
}

TEST(TexturePiecesTest, A640By480ImageIsTwoPiecesWithANarrowLastColumn) {
  const PieceGrid grid = BuildPieceGrid(640, 480, 0, Limits1024());
  EXPECT_EQ(grid.pieceWidth, 512);
  EXPECT_EQ(grid.pieceHeight, 512);
  EXPECT_EQ(grid.columns, 2);
  EXPECT_EQ(grid.rows, 1);
  ASSERT_EQ(grid.textures.size(), 2u);
  EXPECT_EQ(grid.textures[0].width, 512);
  EXPECT_EQ(grid.textures[0].height, 512);
  EXPECT_EQ(grid.textures[1].width, 128);
  EXPECT_EQ(grid.textures[1].height, 512);
  // Image size over piece size: 640 / 512 = 1.25 and 480 / 512 = 0.9375.
  EXPECT_FLOAT_EQ(grid.uScale, 1.25f);
  EXPECT_FLOAT_EQ(grid.vScale, 0.9375f);

  // With this flag 640 rounds up to 1024 instead of splitting, so one texture holds everything.
  const PieceGrid whole = BuildPieceGrid(640, 480, kTextureMinSubdivide, Limits1024());
  EXPECT_EQ(whole.columns * whole.rows, 1);
  EXPECT_EQ(whole.textures[0].width, 1024);
  EXPECT_EQ(whole.textures[0].height, 512);
}

TEST(TexturePiecesTest, GridsCoverTheImageWithLastRowAndCornerSized) {
  // 600 x 130: 64-wide pieces (9 full and a remainder of 24 in a 32-wide texture); 128-high
  // rows and a remainder of 2 in a 2-high texture.
  const PieceGrid grid = BuildPieceGrid(600, 130, 0, Limits1024());
  EXPECT_EQ(grid.pieceWidth, 64);
  EXPECT_EQ(grid.pieceHeight, 128);
  ASSERT_EQ(grid.columns, 10);
  ASSERT_EQ(grid.rows, 2);
  // Textures are stored row by row; the 10 is the column count asserted just above.
  const auto at = [&](int column, int row) { return grid.textures[static_cast<size_t>(row) * 10 + column]; };
  EXPECT_EQ(at(0, 0).width, 64);
  EXPECT_EQ(at(0, 0).height, 128);
  EXPECT_EQ(at(9, 0).width, 32);
  EXPECT_EQ(at(9, 0).height, 128);
  EXPECT_EQ(at(0, 1).width, 64);
  EXPECT_EQ(at(0, 1).height, 2);
  EXPECT_EQ(at(9, 1).width, 32);
  EXPECT_EQ(at(9, 1).height, 2);
}

}  // namespace
}  // namespace Lumo
