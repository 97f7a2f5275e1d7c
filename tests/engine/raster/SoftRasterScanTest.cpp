/*
 * Checks the exact pixels that fillers from the variant table produce for single triangles, and
 * the texels that RasterTexel returns for chosen positions. The fixture holds a 24 by 24 canvas on
 * which a pixel other than 0 counts as drawn. Draw does not clear it, so the triangles of one test
 * add up, while the next test gets a new canvas. The tint test works on two canvases of its own
 * and compares them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "RasterCanvas.h"
#include "engine/raster/RasterTexel.h"
#include "engine/raster/SoftRasterVariantTable.h"

// Which pixels a triangle covers, how its quantities are sampled, and how texels are fetched.

namespace Lumo::RasterTest {
namespace {

// Entry 36 is 32, where the XRGB group starts, plus 4 for vertex colours: no texture, tint or
// blending.
constexpr int kXrgbGouraud = 36;
constexpr uint32_t kOpaque = 0xFF204060;

class SoftRasterScanTest : public ::testing::Test {
 protected:
  void Draw(RasterVertex a, RasterVertex b, RasterVertex c, int entry = kXrgbGouraud) {
    const RasterVertex corners[3] = {a, b, c};
    // An empty texture will do for an entry that samples none. A textured entry passed to Draw
    // would find no texels here.
    const RasterTexture texture{nullptr, 0, 0};
    const RasterColor white{255, 255, 255, 255};
    const RasterBounds bounds = WholeBounds(canvas_);
    SoftRasterVariantTable[entry](corners, canvas_.Pixels(), canvas_.Pitch(), &texture, &white, &bounds);
  }
  std::set<int> RowsDrawn() const {
    std::set<int> rows;
    for (int y = 0; y < canvas_.Height(); ++y) {
      for (int x = 0; x < canvas_.Width(); ++x) {
        if (canvas_.Get(x, y) != 0) rows.insert(y);
      }
    }
    return rows;
  }
  std::vector<int> ColumnsDrawn(int row) const {
    std::vector<int> columns;
    for (int x = 0; x < canvas_.Width(); ++x) {
      if (canvas_.Get(x, row) != 0) columns.push_back(x);
    }
    return columns;
  }
  RasterCanvas canvas_{kRasterFormatXrgb888, 24, 24};
};

TEST_F(SoftRasterScanTest, RowsRunFromTheTopInclusiveToTheBottomExclusive) {
  // No whole row lies between 10.2 and 10.9, so nothing is drawn. The next triangle, from 10.0 to
  // 11.0, takes in row 10 and leaves out row 11, on which it ends.
  Draw(FixedVertex(2, 10.2, kOpaque), FixedVertex(20, 10.5, kOpaque), FixedVertex(5, 10.9, kOpaque));
  EXPECT_TRUE(RowsDrawn().empty());
  Draw(FixedVertex(2, 10.0, kOpaque), FixedVertex(20, 10.0, kOpaque), FixedVertex(5, 11.0, kOpaque));
  EXPECT_EQ(RowsDrawn(), std::set<int>{10});
}

TEST_F(SoftRasterScanTest, LeftEdgeIsInsideAndRightEdgeOutside) {
  // The right edge follows x = 12 - y / 2. At row 0 it passes through 12, so column 11 is the last
  // one drawn.
  Draw(FixedVertex(2, 0, kOpaque), FixedVertex(12, 0, kOpaque), FixedVertex(2, 20, kOpaque));
  EXPECT_EQ(ColumnsDrawn(0), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // At row 2 the right edge passes exactly through x = 11.
  EXPECT_EQ(ColumnsDrawn(2), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(SoftRasterScanTest, MiddleVertexOnTheLongEdgeDrawsNothing) {
  Draw(FixedVertex(0, 0, kOpaque), FixedVertex(4, 8, kOpaque), FixedVertex(8, 16, kOpaque));
  // The point (11, 5.5) is the exact midpoint of the other two. It comes last here, so the corners
  // are not in order of y either.
  Draw(FixedVertex(20, 1, kOpaque), FixedVertex(2, 10, kOpaque), FixedVertex(11, 5.5, kOpaque));
  EXPECT_TRUE(RowsDrawn().empty());
}

TEST_F(SoftRasterScanTest, UniformColourIsExactWithTheLongEdgeOnEitherSide) {
  constexpr uint32_t kColour = 0xFF123456;
  // This triangle's middle corner, at y = 10.4, lies left of its long edge; the next one's, at y =
  // 6.2, lies right of it.
  Draw(FixedVertex(18.3, 2.7, kColour), FixedVertex(2.1, 10.4, kColour), FixedVertex(16.9, 20.2, kColour));
  Draw(FixedVertex(1.3, 1.7, kColour), FixedVertex(20.6, 6.2, kColour), FixedVertex(4.4, 22.9, kColour));
  int drawn = 0;
  for (int y = 0; y < canvas_.Height(); ++y) {
    for (int x = 0; x < canvas_.Width(); ++x) {
      const uint32_t pixel = canvas_.Get(x, y);
      if (pixel == 0) continue;
      ++drawn;
      EXPECT_EQ(pixel, kColour) << x << "," << y;
    }
  }
  // Guards against a loop that passes because nothing was drawn. The second triangle alone has an
  // area of about 198 pixels.
  EXPECT_GT(drawn, 150);
}

TEST_F(SoftRasterScanTest, VertexColoursAndTintFoldIntoTheVertices) {
  // Drawing with vertex colours and a tint equals drawing the vertex colours pre-multiplied.
  const RasterColor tint{200, 100, 180, 60};
  const std::vector<uint32_t> texels = {0xFF80C0FF, 0xFF4020A0, 0xFFFFFFFF, 0xFF102030};
  const RasterTexture texture{texels.data(), 2, 4};
  RasterVertex corners[3] = {FixedVertex(1, 1, 0xF0FF8040, 0, 0), FixedVertex(22, 4, 0x80204080, 2, 0),
                             FixedVertex(6, 21, 0xFFFFFFFF, 0, 2)};
  RasterVertex folded[3];
  for (int k = 0; k < 3; ++k) {
    folded[k] = corners[k];
    // Channels are in 16.16, so the product needs unsigned arithmetic: 0xFF0000 * 200 is
    // 3,342,336,000, above the signed limit of 2,147,483,647. The shift by 8 divides by 256,
    // leaving 13,056,000, or about 199.2.
    folded[k].alpha = static_cast<int32_t>((static_cast<uint32_t>(corners[k].alpha) * tint.alpha) >> 8);
    folded[k].red = static_cast<int32_t>((static_cast<uint32_t>(corners[k].red) * tint.red) >> 8);
    folded[k].green = static_cast<int32_t>((static_cast<uint32_t>(corners[k].green) * tint.green) >> 8);
    folded[k].blue = static_cast<int32_t>((static_cast<uint32_t>(corners[k].blue) * tint.blue) >> 8);
  }
  const RasterColor white{255, 255, 255, 255};
  for (int group = 0; group < 128; group += 32) {
    for (unsigned features :
         {0u | kRasterGouraud, kRasterTexture | kRasterGouraud, kRasterTexture | kRasterBlend | kRasterGouraud,
          kRasterTexture | kRasterBlend | kRasterGouraud | kRasterBilinear}) {
      // Both canvases start from the same grey, so the blending variants have an equal destination
      // to mix with.
      RasterCanvas tinted(FormatOfEntry(group), 24, 24, 0x80808080);
      RasterCanvas preTinted(FormatOfEntry(group), 24, 24, 0x80808080);
      const RasterBounds bounds = WholeBounds(tinted);
      SoftRasterVariantTable[group + features + kRasterTint](corners, tinted.Pixels(), tinted.Pitch(), &texture, &tint,
                                                             &bounds);
      SoftRasterVariantTable[group + features](folded, preTinted.Pixels(), preTinted.Pitch(), &texture, &white,
                                               &bounds);
      for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) ASSERT_EQ(tinted.Get(x, y), preTinted.Get(x, y)) << group + features;
      }
    }
  }
  // The caller's vertices are left as they were.
  EXPECT_EQ(corners[1].red, 0x200000);
}

TEST(RasterTexelTest, NearestRunsIntoTheNextRowAndReadsBlackPastTheEnd) {
  const std::vector<uint32_t> texels = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
  const RasterTexture texture{texels.data(), 2, 4};
  // The texel index is row times width plus column: 1 * 2 + 1 = 3, the fourth texel. Column 2 of
  // row 0 gives index 2, the start of row 1, and row 2 gives index 4, one past the end. 0xFFFF0000
  // is column -1 as an unsigned value.
  EXPECT_EQ(RasterTexel::Nearest(texture, 1 << 16, 1 << 16), 0xFF000004u);
  EXPECT_EQ(RasterTexel::Nearest(texture, 2 << 16, 0), 0xFF000003u);
  EXPECT_EQ(RasterTexel::Nearest(texture, 0, 2 << 16), 0u);
  EXPECT_EQ(RasterTexel::Nearest(texture, 0xFFFF0000u, 0), 0u);
}

TEST(RasterTexelTest, FilterWeighsTheTexelAtItsCentreAlmostWhole) {
  const std::vector<uint32_t> white(9, 0xFFFFFFFF);
  const RasterTexture texture{white.data(), 3, 9};
  // The nine texels are equal, so the loss from 255 to 254 and 253 comes from the filter's
  // arithmetic and not from a neighbour.
  EXPECT_EQ(RasterTexel::Bilinear(texture, 1 << 16, 1 << 16), 0xFEFDFDFDu);
}

TEST(RasterTexelTest, FilterRunsIntoThePreviousRowAndFadesAboveTheFirst) {
  const std::vector<uint32_t> texels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  const RasterTexture texture{texels.data(), 2, 4};
  // Half a texel left of column 0 on row 1: half the last texel of row 0, half the first of row 1.
  const uint32_t wrapped = RasterTexel::Bilinear(texture, static_cast<uint32_t>(-0x8000), 1 << 16);
  // Green ends row 0 and blue starts row 1. Red or white taking part would show up here.
  EXPECT_EQ((wrapped >> 16) & 0xFF, 0u);
  EXPECT_NEAR((wrapped >> 8) & 0xFF, 127, 1);
  EXPECT_NEAR(wrapped & 0xFF, 127, 1);
  // Half a texel above row 0: the missing row reads as transparent.
  const uint32_t faded = RasterTexel::Bilinear(texture, 0, static_cast<uint32_t>(-0x8000));
  EXPECT_NEAR(faded >> 24, 127, 1);
  EXPECT_NEAR((faded >> 16) & 0xFF, 127, 1);
}

}  // namespace
}  // namespace Lumo::RasterTest
