/*
 * Pins the layout of the variant table and the index that selects from it. The 128 entries form
 * four groups of 32, in the order ARGB, XRGB, 565 and 555. Within a group the index is a sum of
 * feature bits: 1 for the filter, 2 for tint, 4 for vertex colours, 8 for blending and 16 for a
 * texture. Some combinations share a filler, so the tests compare function addresses.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/raster/ArgbPixelRule.h"
#include "engine/raster/Rgb555PixelRule.h"
#include "engine/raster/Rgb565PixelRule.h"
#include "engine/raster/SoftRasterScanTriangle.h"
#include "engine/raster/SoftRasterVariantTable.h"
#include "engine/raster/XrgbPixelRule.h"

namespace Lumo {
namespace {

const auto& kTable = SoftRasterVariantTable;

TEST(SoftRasterVariantTableTest, HoldsSeventyOneDistinctFillers) {
  const std::set<SoftRasterTriFn> distinct(kTable.begin(), kTable.end());
  // The sum is 62 textured fillers, two untextured ones in each of the four groups, and the one
  // skip filler: 62 + 8 + 1 = 71.
  EXPECT_EQ(distinct.size(), 71u);
  EXPECT_EQ(distinct.count(nullptr), 0u);
}

TEST(SoftRasterVariantTableTest, UntexturedEntriesWithoutVertexColoursSkip) {
  for (int group = 0; group < 128; group += 32) {
    for (int entry = 0; entry < 32; ++entry) {
      // These are the entries with neither bit 16 nor bit 4 set; the tint, filter and blend bits
      // make no difference to them.
      const bool skips = entry < 4 || (entry >= 8 && entry < 12);
      EXPECT_EQ(kTable[group + entry] == &SoftRasterTriSkip, skips) << group + entry;
    }
  }
}

TEST(SoftRasterVariantTableTest, BlendAndFilterBitsShareUntexturedFillers) {
  for (int group = 0; group < 128; group += 32) {
    // Entry 4 has vertex colours and 6 adds the tint. Adding 1, 8 or both must not change the
    // filler, so 4, 5, 12 and 13 are one function.
    for (int entry : {4, 6}) {
      const SoftRasterTriFn filler = kTable[group + entry];
      EXPECT_EQ(kTable[group + entry + 1], filler) << group + entry;
      EXPECT_EQ(kTable[group + entry + 8], filler) << group + entry;
      EXPECT_EQ(kTable[group + entry + 9], filler) << group + entry;
    }
    EXPECT_NE(kTable[group + 4], kTable[group + 6]);
  }
}

TEST(SoftRasterVariantTableTest, PlainTextureOnAlphaDestinationUsesTheOpaqueFillers) {
  // Entries 16 and 17 are a texture without blending, unfiltered and filtered. The ARGB group
  // borrows the XRGB group's functions for them, so the 64 textured entries hold 62 distinct ones.
  EXPECT_EQ(kTable[16], kTable[48]);
  EXPECT_EQ(kTable[17], kTable[49]);
  // Every other textured entry is a filler of its own.
  std::set<SoftRasterTriFn> textured;
  for (int group = 0; group < 128; group += 32) {
    for (int entry = 16; entry < 32; ++entry) textured.insert(kTable[group + entry]);
  }
  EXPECT_EQ(textured.size(), 62u);
}

TEST(SoftRasterVariantTableTest, EntriesFollowTheirFamilyAndFeatures) {
  EXPECT_EQ(kTable[4], (&SoftRasterScanTriangle<ArgbPixelRule, kRasterGouraud>));
  // 38 is 32 for the XRGB group, plus 4 and 2.
  EXPECT_EQ(kTable[38], (&SoftRasterScanTriangle<XrgbPixelRule, kRasterGouraud | kRasterTint>));
  EXPECT_EQ(kTable[16], (&SoftRasterScanTriangle<XrgbPixelRule, kRasterTexture>));
  EXPECT_EQ(kTable[31], (&SoftRasterScanTriangle<ArgbPixelRule, 31>));
  EXPECT_EQ(kTable[64 + 25],
            (&SoftRasterScanTriangle<Rgb565PixelRule, kRasterTexture | kRasterBlend | kRasterBilinear>));
  EXPECT_EQ(kTable[96 + 26], (&SoftRasterScanTriangle<Rgb555PixelRule, kRasterTexture | kRasterBlend | kRasterTint>));
}

struct IndexCase {
  const char* name;
  bool textured;
  bool transparency;
  bool partialAlpha;
  RasterCallColour colour;
  int format;
  bool bilinear;
  bool vertexColours;
  int expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.name; }

constexpr RasterCallColour kWhite{255, 255, 255, 255};

class SoftRasterVariantIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(SoftRasterVariantIndexTest, SelectsTheEntry) {
  const IndexCase& c = GetParam();
  // The texel is opaque white even in the cases marked as transparent, so the two flags must bring
  // about the blending, not the texel's value.
  const uint32_t texel = 0xFFFFFFFF;
  const RasterTextureSource texture{&texel, 1, 1, c.transparency, c.partialAlpha};
  EXPECT_EQ(SoftRasterVariantIndex(c.textured ? &texture : nullptr, c.colour, c.format, c.bilinear, c.vertexColours),
            c.expected);
}

// The expected numbers are sums of group and feature bits. FilterAlwaysBlends is 32 + 16 + 8 + 1 =
// 57: the filter turns blending on even for an opaque image. AlmostOpaqueWhiteTints is 32 + 16 + 2
// = 50, because alpha 254 already counts as a tint. UntexturedIgnoresFilterForBlend is 32 + 4 + 1
// = 37, which keeps the filter bit but has no blend bit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftRasterVariantIndexTest,
    ::testing::Values(IndexCase{"OpaqueImageArgb", true, false, false, kWhite, 0x8888, false, false, 16},
                      IndexCase{"OpaqueImageXrgb", true, false, false, kWhite, 0x888, false, false, 48},
                      IndexCase{"OpaqueImage565", true, false, false, kWhite, 0x565, false, false, 80},
                      IndexCase{"OpaqueImage555", true, false, false, kWhite, 0x555, false, false, 112},
                      IndexCase{"FilterAlwaysBlends", true, false, false, kWhite, 0x888, true, false, 57},
                      IndexCase{"TransparentTexelBlends", true, true, false, kWhite, 0x565, false, false, 88},
                      IndexCase{"PartialAlphaBlends", true, false, true, kWhite, 0x555, false, false, 120},
                      IndexCase{
                          "AlmostOpaqueWhiteTints", true, false, false, {255, 255, 255, 254}, 0x888, false, false, 50},
                      IndexCase{"VertexColours", true, false, false, kWhite, 0x888, false, true, 52},
                      IndexCase{"EverythingOn", true, true, true, {1, 2, 3, 4}, 0x555, true, true, 127},
                      IndexCase{"UntexturedIgnoresFilterForBlend", false, true, true, kWhite, 0x888, true, true, 37},
                      IndexCase{"UnknownCodeIsArgb", true, false, false, kWhite, 0x1234, false, false, 16},
                      IndexCase{"UntexturedPlain", false, false, false, kWhite, 0x8888, false, false, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace Lumo
