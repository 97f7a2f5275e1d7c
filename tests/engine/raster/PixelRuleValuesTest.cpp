/*
 * Draws one pixel through a chosen entry of the raster variant table and compares it, bit for bit,
 * with a value worked out beforehand. A case supplies the entry, the starting canvas, the texels,
 * the vertex colour and the tint; DrawOnePixel turns them into a canvas and a triangle, calls the
 * entry and reads the pixel back. Cases are grouped by destination format, and the same rule sits
 * 32 entries further on in the next format: 24, 56, 88 and 120 all blend a texture by its texel
 * alpha. A last test sweeps that alpha from 0 to 255 on an opaque destination.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RasterCanvas.h"
#include "engine/raster/SoftRasterVariantTable.h"

// The exact pixels each destination format writes, at the thresholds and mixing factors where
// truncation and the format's own scaling show.

namespace Lumo::RasterTest {
namespace {

// The cases fill this aggregate by position, so the order of the fields is part of every table
// row. A field inserted in the middle would shift the values behind it, often without a compile
// error, since many neighbours are plain integers. New fields belong at the end, with a default,
// so that short rows keep their meaning.
struct PixelCase {
  const char* name;
  // Index into SoftRasterVariantTable, which also fixes the canvas format through FormatOfEntry.
  // In the first group, 4 draws untextured, 16 copies the texture, 18 adds the tint, 24 blends by
  // texel alpha and 26 does both; 49 and 57 are the filtered forms of 48 and 56. An entry from
  // another group would make the expected value meaningless, because it is written in the
  // destination's own layout.
  int entry;
  // What the canvas holds before the draw, in the destination's layout. Cases named "Leaves"
  // expect this same value back, and they use an uneven one such as 0x12345678 so that a stray
  // write shows up.
  uint32_t destination;
  // The whole pixel, including bits that carry no colour. Where the destination has alpha, the
  // colour is not multiplied by it: white at alpha 0x80 over transparent black gives 0x7FFEFEFE,
  // almost full white at about half alpha.
  uint32_t expected;
  // White by default, so that the tint or vertex colour alone decides the result. Untextured rows
  // pass {}, which replaces the default with an empty vector rather than keeping the white texel.
  std::vector<uint32_t> texels = {0xFFFFFFFF};
  // Texels per row; the rows follow from the count, so nine texels at width 3 make a 3 x 3
  // texture.
  int textureWidth = 1;
  // The position is the same at all three corners. A v of 5 in a texture of one texel points at
  // index 5, past its end: plain drawing then writes black, and blended drawing leaves the
  // destination alone.
  double u = 0;  // texels
  double v = 0;
  // The fraction bits let a case sit just past a threshold. For untextured drawing 0x80000 is
  // exactly 8 and leaves the pixel, while 0x80001 mixes; 0xF00000 is exactly 240 and still mixes,
  // while 0xF00001 writes the colour outright.
  int32_t alpha = 0xFF0000;  // vertex colour, 8.16
  int32_t red = 0xFF0000;
  int32_t green = 0xFF0000;
  int32_t blue = 0xFF0000;
  // Alpha comes first, then the colour channels. Even a full tint costs a little: 255 * 255 / 256
  // truncates to 254, which is why a white texel under a tint is written as 0xFE rather than 0xFF.
  RasterColor tint = {255, 255, 255, 255};
};

// Draws a triangle that covers the whole 2 x 2 canvas with one colour and texel position, and
// returns the pixel at (0, 0).
uint32_t DrawOnePixel(const PixelCase& c) {
  // A fresh canvas for each call, filled with the case's destination, so no draw can see the
  // result of an earlier one.
  RasterCanvas canvas(FormatOfEntry(c.entry), 2, 2, c.destination);
  // Borrows the texel memory of the case, which outlives the draw. The last member is the texel
  // count, the figure that makes a position past the end detectable. For an untextured case that
  // count is 0.
  const RasterTexture texture{c.texels.data(), c.textureWidth, static_cast<uint32_t>(c.texels.size())};
  // The long side runs from (8, -1) to (-1, 8), along x + y = 7. The far corner of the canvas at
  // (2, 2) adds up to only 4, so every pixel lies well inside and no edge rule affects the result.
  RasterVertex corners[3] = {FixedVertex(-1, -1, 0, c.u, c.v), FixedVertex(8, -1, 0, c.u, c.v),
                             FixedVertex(-1, 8, 0, c.u, c.v)};
  // With equal colours at all three corners there is no gradient, so the pixel gets exactly the
  // value in the case, down to the lowest fraction bit. The threshold cases depend on this.
  for (RasterVertex& corner : corners) {
    corner.alpha = c.alpha;
    corner.red = c.red;
    corner.green = c.green;
    corner.blue = c.blue;
  }
  // Covers the full canvas, so clipping never hides the pixel that is read back.
  const RasterBounds bounds = WholeBounds(canvas);
  // Each entry takes the same arguments, so the texture and tint are passed even to the entries
  // that draw without them.
  SoftRasterVariantTable[c.entry](corners, canvas.Pixels(), canvas.Pitch(), &texture, &c.tint, &bounds);
  return canvas.Get(0, 0);
}

// Names the case in test output instead of dumping its bytes.
void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

// Needs no state of its own: a parameter describes a complete draw.
class PixelRuleValuesTest : public ::testing::TestWithParam<PixelCase> {};

// The mixing cases can be followed by hand. White at texel alpha 0x80 over opaque black in entry
// 56 gives 255 * 128 / 256 = 127, or 0x7F. Black at the same alpha over white keeps 255 * 127 /
// 256 = 126, or 0x7E. Each product is truncated on its own, so white at vertex alpha 240 over
// white gives 239 + 14 = 253, or 0xFD, and not 255.
TEST_P(PixelRuleValuesTest, WritesThePixel) {
  // The message draws the case a second time, but only when the comparison has failed. It prints
  // hex so that the value can be set against the tables directly.
  EXPECT_EQ(DrawOnePixel(GetParam()), GetParam().expected) << std::hex << "got 0x" << DrawOnePixel(GetParam());
}

// GoogleTest accepts letters, digits and underscores here and wants each name once per group.
// Names such as TexelAlpha8Leaves can recur in several groups because the group's prefix keeps
// them apart.
std::string CaseName(const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; }

// Sampled at (1.5, 1.5), the centre of the middle texel. All nine texels are equal, so whichever
// neighbours the filter reads, the colour is the same and any difference from white comes from its
// arithmetic: 0xFD per channel in 32 bits. Packing to 5 or 6 bits drops that loss, and the 16-bit
// cases expect full white.
const std::vector<uint32_t> kWhite3x3(9, 0xFFFFFFFF);
// White colour with zero alpha. The unblended filter writes black for it, not white, so alpha does
// take part in filtering; the blended one leaves the destination as it was.
const std::vector<uint32_t> kClear3x3(9, 0x00FFFFFF);
// Just below the point where a tinted texel is written outright. 240 * 255 / 256 truncates to 239,
// and white dimmed to 254 then mixes to 254 * 239 / 256 = 237, the 0xED expected over black in 32
// bits.
constexpr RasterColor kTint240{240, 255, 255, 255};
// One step higher, 241 * 255 / 256 gives 240, which counts as opaque: the destination drops out
// and 0xFE is written.
constexpr RasterColor kTint241{241, 255, 255, 255};
// The opaque formats still mix at tint alpha 0 instead of leaving the pixel. White drops to 255 *
// 255 / 256 = 254, so 0xFFFFFFFF becomes 0xFFFEFEFE, and 0x00000000 gains its opaque top byte.
// Compare the destination with alpha, which is left untouched at tint alpha 9.
constexpr RasterColor kTint0{0, 255, 255, 255};

// 32-bit destination with alpha: pixels as 0xAARRGGBB.
INSTANTIATE_TEST_SUITE_P(
    Argb8888, PixelRuleValuesTest,
    ::testing::Values(PixelCase{"WhiteHalfOverTransparentBlack", 24, 0x00000000, 0x7FFEFEFE, {0x80FFFFFF}},
                      PixelCase{"WhiteHalfOverOpaqueBlack", 24, 0xFF000000, 0xFF7F7F7F, {0x80FFFFFF}},
                      PixelCase{"BlackHalfOverOpaqueWhite", 24, 0xFFFFFFFF, 0xFF7F7F7F, {0x80000000}},
                      PixelCase{"WhiteAt9OverTransparentBlack", 24, 0x00000000, 0x08E3E3E3, {0x09FFFFFF}},
                      PixelCase{"WhiteAt239OverOpaqueBlack", 24, 0xFF000000, 0xFFEEEEEE, {0xEFFFFFFF}},
                      PixelCase{"RedHalfOverHalfBlue", 24, 0x800000FF, 0xBFA90054, {0x80FF0000}},
                      PixelCase{"TexelAlpha8Leaves", 24, 0x12345678, 0x12345678, {0x08FFFFFF}},
                      PixelCase{"TexelAlpha240Writes", 24, 0x12345678, 0xFFABCDEF, {0xF0ABCDEF}},
                      PixelCase{"TexelAlpha255Writes", 24, 0x00000000, 0xFF102030, {0xFF102030}},
                      PixelCase{"PlainTextureWritesOpaque", 16, 0x00000000, 0xFF112233, {0x80112233}},
                      PixelCase{"TintAlpha240Composites",
                                18,
                                0xFF000000,
                                0xFFEDEDED,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint240},
                      PixelCase{"TintAlpha241Writes",
                                18,
                                0xFF000000,
                                0xFFFEFEFE,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint241},
                      PixelCase{"TintAlpha9Leaves",
                                18,
                                0x12345678,
                                0x12345678,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                {9, 255, 255, 255}},
                      PixelCase{"FaintTexelUnderFaintTintLeaves",
                                26,
                                0x12345678,
                                0x12345678,
                                {0x10FFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                {128, 255, 255, 255}},
                      PixelCase{"UntexturedAt240Composites", 4, 0xFF000000, 0xFFEFEFEF, {}, 1, 0, 0, 0xF00000},
                      PixelCase{"UntexturedAbove240Writes", 4, 0xFF000000, 0xFFFFFFFF, {}, 1, 0, 0, 0xF00001},
                      PixelCase{"UntexturedAt8Leaves", 4, 0x12345678, 0x12345678, {}, 1, 0, 0, 0x80000}),
    CaseName);

// Opaque 32-bit destination: the top byte is never read and always written as 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Xrgb888, PixelRuleValuesTest,
    ::testing::Values(PixelCase{"BlackHalfOverWhite", 56, 0xFFFFFFFF, 0xFF7E7E7E, {0x80000000}},
                      PixelCase{"WhiteHalfOverBlack", 56, 0xFF000000, 0xFF7F7F7F, {0x80FFFFFF}},
                      PixelCase{"DestinationAlphaTakesNoPart", 56, 0x00FFFFFF, 0xFF7E7E7E, {0x80000000}},
                      PixelCase{"UntexturedAt240OverBlack", 36, 0xFF000000, 0xFFEFEFEF, {}, 1, 0, 0, 0xF00000},
                      PixelCase{"UntexturedAt240OverWhite", 36, 0xFFFFFFFF, 0xFFFDFDFD, {}, 1, 0, 0, 0xF00000},
                      PixelCase{"UntexturedAbove240Writes", 36, 0xFF000000, 0xFFFFFFFF, {}, 1, 0, 0, 0xF00001},
                      PixelCase{"UntexturedAt8Leaves", 36, 0x00123456, 0x00123456, {}, 1, 0, 0, 0x80000},
                      PixelCase{"UntexturedAbove8OverBlack", 36, 0xFF000000, 0xFF070707, {}, 1, 0, 0, 0x80001},
                      PixelCase{"UntexturedAbove8OverWhite", 36, 0xFFFFFFFF, 0xFFFDFDFD, {}, 1, 0, 0, 0x80001},
                      PixelCase{"TexelAlpha8Leaves", 56, 0x00123456, 0x00123456, {0x08FFFFFF}},
                      PixelCase{"TexelAlpha9Mixes", 56, 0xFF000000, 0xFF080808, {0x09FFFFFF}},
                      PixelCase{"TexelAlpha239Mixes", 56, 0xFF000000, 0xFFEEEEEE, {0xEFFFFFFF}},
                      PixelCase{"TexelAlpha240Writes", 56, 0x00000000, 0xFFABCDEF, {0xF0ABCDEF}},
                      PixelCase{"TintAlpha240Mixes",
                                50,
                                0xFF000000,
                                0xFFEDEDED,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint240},
                      PixelCase{"TintAlpha241Writes",
                                50,
                                0xFF000000,
                                0xFFFEFEFE,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint241},
                      PixelCase{"TintAlpha0DimsWhite",
                                50,
                                0xFFFFFFFF,
                                0xFFFEFEFE,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint0},
                      PixelCase{"TintAlpha0MakesZeroOpaque",
                                50,
                                0x00000000,
                                0xFF000000,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint0},
                      PixelCase{"TexelPastTheEndWritesBlack", 48, 0xFF123456, 0xFF000000, {0xFFFFFFFF}, 1, 0, 5},
                      PixelCase{"TexelPastTheEndLeavesUnderBlend", 56, 0xFF123456, 0xFF123456, {0xFFFFFFFF}, 1, 0, 5},
                      PixelCase{"FilterAtTexelCentre", 49, 0x00000000, 0xFFFDFDFD, kWhite3x3, 3, 1.5, 1.5},
                      PixelCase{"BlendedFilterAtTexelCentre", 57, 0x00000000, 0xFFFDFDFD, kWhite3x3, 3, 1.5, 1.5},
                      PixelCase{"TransparentFilterWritesBlack", 49, 0x00123456, 0xFF000000, kClear3x3, 3, 1.5, 1.5},
                      PixelCase{"TransparentFilterLeavesUnderBlend", 57, 0x00123456, 0x00123456, kClear3x3, 3, 1.5,
                                1.5}),
    CaseName);

// 16-bit 5-6-5.
INSTANTIATE_TEST_SUITE_P(
    Rgb565, PixelRuleValuesTest,
    ::testing::Values(PixelCase{"PacksGreyByTruncation", 80, 0, 0x8410, {0xFF808080}},
                      PixelCase{"PacksDarkGreyKeepingOneGreenBit", 80, 0, 0x0020, {0xFF070707}},
                      PixelCase{"PacksWhite", 80, 0, 0xFFFF, {0xFFFFFFFF}},
                      PixelCase{"BlackHalfOverWhite", 88, 0xFFFF, 0x73AE, {0x80000000}},
                      PixelCase{"WhiteHalfOverBlack", 88, 0x0000, 0x7BEF, {0x80FFFFFF}},
                      PixelCase{"UntexturedAt240OverWhite", 68, 0xFFFF, 0xEF9D, {}, 1, 0, 0, 0xF00000},
                      PixelCase{"UntexturedAbove240Writes", 68, 0x0000, 0xFFFF, {}, 1, 0, 0, 0xF00001},
                      PixelCase{"UntexturedAt8Leaves", 68, 0x1234, 0x1234, {}, 1, 0, 0, 0x80000},
                      PixelCase{"UntexturedAbove8OverBlack", 68, 0x0000, 0x0020, {}, 1, 0, 0, 0x80001},
                      PixelCase{"TexelAlpha8Leaves", 88, 0x1234, 0x1234, {0x08FFFFFF}},
                      PixelCase{"TexelAlpha9Mixes", 88, 0x0000, 0x0841, {0x09FFFFFF}},
                      PixelCase{"TexelAlpha239Mixes", 88, 0x0000, 0xEF7D, {0xEFFFFFFF}},
                      PixelCase{"TexelAlpha240Writes", 88, 0x1234, 0xFFFF, {0xF0FFFFFF}},
                      PixelCase{"TintAlpha240Mixes",
                                82,
                                0x0000,
                                0xEF7D,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint240},
                      PixelCase{"TintAlpha241Writes",
                                82,
                                0x0000,
                                0xFFFF,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint241},
                      PixelCase{"TintAlpha0DimsWhite",
                                82,
                                0xFFFF,
                                0xF7BE,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint0},
                      PixelCase{"TintAlpha0KeepsBlack",
                                82,
                                0x0000,
                                0x0000,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint0},
                      PixelCase{"TexelPastTheEndWritesBlack", 80, 0x1234, 0x0000, {0xFFFFFFFF}, 1, 0, 5},
                      PixelCase{"TexelPastTheEndLeavesUnderBlend", 88, 0x1234, 0x1234, {0xFFFFFFFF}, 1, 0, 5},
                      PixelCase{"BlendedFilterAtTexelCentre", 89, 0x0000, 0xFFFF, kWhite3x3, 3, 1.5, 1.5}),
    CaseName);

// 16-bit 5-5-5: bit 15 is cleared in every pixel written.
INSTANTIATE_TEST_SUITE_P(
    Rgb555, PixelRuleValuesTest,
    ::testing::Values(PixelCase{"PacksGreyByTruncation", 112, 0, 0x4210, {0xFF808080}},
                      PixelCase{"PacksDarkGreyToBlack", 112, 0, 0x0000, {0xFF070707}},
                      PixelCase{"PacksWhite", 112, 0x8000, 0x7FFF, {0xFFFFFFFF}},
                      PixelCase{"MixClearsTheTopBit", 120, 0xFFFF, 0x77BD, {0x80FFFFFF}},
                      PixelCase{"BlackHalfOverWhite", 120, 0x7FFF, 0x39CE, {0x80000000}},
                      PixelCase{"WhiteHalfOverBlack", 120, 0x0000, 0x3DEF, {0x80FFFFFF}},
                      PixelCase{"UntexturedAt240OverWhite", 100, 0x7FFF, 0x77BD, {}, 1, 0, 0, 0xF00000},
                      PixelCase{"UntexturedAbove240Writes", 100, 0x0000, 0x7FFF, {}, 1, 0, 0, 0xF00001},
                      PixelCase{"UntexturedAt8Leaves", 100, 0x1234, 0x1234, {}, 1, 0, 0, 0x80000},
                      PixelCase{"UntexturedAbove8OverBlack", 100, 0x0000, 0x0000, {}, 1, 0, 0, 0x80001},
                      PixelCase{"UntexturedAbove8DarkensWhite", 100, 0x7FFF, 0x77BD, {}, 1, 0, 0, 0x80001},
                      PixelCase{"TexelAlpha8Leaves", 120, 0x1234, 0x1234, {0x08FFFFFF}},
                      PixelCase{"TexelAlpha9Mixes", 120, 0x0000, 0x0421, {0x09FFFFFF}},
                      PixelCase{"TexelAlpha239Mixes", 120, 0x0000, 0x77BD, {0xEFFFFFFF}},
                      PixelCase{"TexelAlpha240Writes", 120, 0x1234, 0x7FFF, {0xF0FFFFFF}},
                      PixelCase{"TintAlpha240Mixes",
                                114,
                                0x0000,
                                0x77BD,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint240},
                      PixelCase{"TintAlpha241Writes",
                                114,
                                0x0000,
                                0x7FFF,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint241},
                      PixelCase{"TintAlpha0DimsWhite",
                                114,
                                0x7FFF,
                                0x7BDE,
                                {0xFFFFFFFF},
                                1,
                                0,
                                0,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                0xFF0000,
                                kTint0},
                      PixelCase{"TexelPastTheEndWritesBlack", 112, 0x1234, 0x0000, {0xFFFFFFFF}, 1, 0, 5},
                      PixelCase{"TexelPastTheEndLeavesUnderBlend", 120, 0x1234, 0x1234, {0xFFFFFFFF}, 1, 0, 5},
                      PixelCase{"BlendedFilterAtTexelCentre", 121, 0x0000, 0x7FFF, kWhite3x3, 3, 1.5, 1.5},
                      PixelCase{"TransparentFilterWritesBlack", 113, 0x1234, 0x0000, kClear3x3, 3, 1.5, 1.5},
                      PixelCase{"TransparentFilterLeavesUnderBlend", 121, 0x1234, 0x1234, kClear3x3, 3, 1.5, 1.5}),
    CaseName);

// Truncated mixing makes this worth a full sweep. If the two alpha shares were scaled and cut like
// the colours, alpha 128 would give 127 + 126 = 253, and an opaque picture would turn slightly
// transparent wherever something was blended onto it.
TEST(ArgbPixelRuleTest, OpaqueDestinationStaysOpaqueAtEveryAlpha) {
  // The range crosses all three outcomes of entry 24: up to 8 the pixel is left, from 9 to 239 it
  // is mixed, and from 240 it is overwritten.
  for (uint32_t alpha = 0; alpha <= 255; ++alpha) {
    // The expected value of 0 is a placeholder that is not read, since the check below looks at
    // the top byte alone. The inner braces build a vector with one texel, not one with that many
    // elements.
    const uint32_t pixel = DrawOnePixel({"", 24, 0xFF336699, 0, {alpha << 24 | 0xC08040}});
    // Streams the alpha, because the unnamed case would not tell which step failed.
    EXPECT_EQ(pixel >> 24, 0xFFu) << alpha;
  }
}

}  // namespace
}  // namespace Lumo::RasterTest
