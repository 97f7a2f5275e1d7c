/*
 * Checks scaled blits in memory, plain and mirrored, with the nearest-pixel and the smooth method.
 * Each test draws a tiny source into a fresh destination and compares exact pixels, so rounding is
 * part of what is held fixed. An opaque pixel is written at weight 255 of 256, which is why a
 * non-zero level n comes out as n - 1 in many expected values. The clip matters too: it decides
 * which part of the source is sampled, not only which pixels are written.
 */
#include <gtest/gtest.h>

#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::FilledImage;
using Testing::ImageOf;
using Testing::PixelsOf;
using Testing::RowOf;

// Passed as the last argument of the scaled blits, where true picks the nearest-pixel method.
constexpr bool kFast = true;
constexpr bool kSmooth = false;

// Builds opaque pixels with equal channels. Levels must stay within 0 to 255, since a larger one
// would spill into the next channel.
std::vector<uint32_t> Greys(std::initializer_list<uint32_t> levels) {
  std::vector<uint32_t> pixels;
  for (uint32_t level : levels) pixels.push_back(0xFF000000u | level << 16 | level << 8 | level);
  return pixels;
}

TEST(StretchTest, DestinationOutsideTheClipDrawsNothing) {
  auto source = FilledImage(2, 2, 0xFFFFFFFF);
  auto destination = FilledImage(8, 8, 0xFF000000);
  const int before = destination->ChangeCount();
  for (bool fast : {kFast, kSmooth}) {
    destination->BlitImageScaled(*source, {10, 10, 4, 4}, {0, 0, 2, 2}, {0, 0, 8, 8}, kOpaqueWhite, 0, fast);
  }
  EXPECT_EQ(destination->ChangeCount(), before);
  // The source is marked as drawn even though the clip left nothing to write.
  EXPECT_TRUE(source->WasDrawn());
}

TEST(StretchTest, FastStretchIsNearestNeighbour) {
  auto source = ImageOf(2, 1, {0xFF0000FF, 0xFF00FF00});
  auto destination = FilledImage(4, 1, 0x00000000);
  destination->BlitImageScaled(*source, {0, 0, 4, 1}, {0, 0, 2, 1}, {0, 0, 4, 1}, kOpaqueWhite, 1, kFast);
  // Opaque pixels get weight 255 on any destination: 255 becomes 254. Additive draws as normal.
  EXPECT_EQ(PixelsOf(*destination), (std::vector<uint32_t>{0xFF0000FE, 0xFF0000FE, 0xFF00FE00, 0xFF00FE00}));

  auto half = ImageOf(2, 1, {0x00FFFFFF, 0x80C86432});
  auto onto = FilledImage(2, 1, 0xFF000000);
  onto->BlitImageScaled(*half, {0, 0, 2, 1}, {0, 0, 2, 1}, {0, 0, 2, 1}, kOpaqueWhite, 0, kFast);
  // The clear pixel leaves the black as it was, whatever its colour. The other one is weighed by
  // its alpha 128: 200 becomes 100, 100 becomes 50 and 50 becomes 25, or 0x64, 0x32 and 0x19.
  EXPECT_EQ(PixelsOf(*onto), (std::vector<uint32_t>{0xFF000000, 0xFF643219}));
}

TEST(StretchTest, SmoothStretchAtTheSameSizeReadsBackEachChannel) {
  auto source = ImageOf(2, 2, {0xFFFFFFFF, 0xFF102030, 0xFF000000, 0xFF808080});
  auto destination = FilledImage(2, 2, 0x40123456);
  destination->BlitImageScaled(*source, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 2, 2}, kOpaqueWhite, 0, kSmooth);
  // Level 0x10 gives 16 · 255 >> 8 = 15, or 0x0F, and zero stays zero. The destination's alpha of
  // 0x40 ends up as 0xFF.
  EXPECT_EQ(PixelsOf(*destination), (std::vector<uint32_t>{0xFFFEFEFE, 0xFF0F1F2F, 0xFF000000, 0xFF7F7F7F}));
}

TEST(StretchTest, SmoothEnlargingInterpolatesAndShrinkingAverages) {
  auto pair = ImageOf(2, 1, Greys({0, 255}));
  auto wide = FilledImage(3, 1, 0xFF000000);
  wide->BlitImageScaled(*pair, {0, 0, 3, 1}, {0, 0, 2, 1}, {0, 0, 3, 1}, kOpaqueWhite, 0, kSmooth);
  EXPECT_EQ(PixelsOf(*wide), Greys({0, 127, 254}));

  // The four levels of each 2 by 2 block are averaged: the top left one holds 0, 10, 20 and 31, a
  // sum of 61, so 15 after rounding down and 14 once written.
  auto block = ImageOf(4, 4, Greys({0, 10, 200, 201, 20, 31, 100, 100, 255, 255, 1, 2, 255, 254, 3, 3}));
  auto small = FilledImage(2, 2, 0xFF000000);
  small->BlitImageScaled(*block, {0, 0, 2, 2}, {0, 0, 4, 4}, {0, 0, 2, 2}, kOpaqueWhite, 0, kSmooth);
  // Block averages 15, 150, 254, 2 read back as floor, then written at weight 255.
  EXPECT_EQ(PixelsOf(*small), Greys({14, 149, 253, 1}));
}

TEST(StretchTest, SmoothStretchAveragesTheColourOfClearPixelsToo) {
  auto source = ImageOf(2, 1, {0x00FFFFFF, 0xFF000000});
  auto destination = FilledImage(1, 1, 0xFF000000);
  destination->BlitImageScaled(*source, {0, 0, 1, 1}, {0, 0, 2, 1}, {0, 0, 1, 1}, kOpaqueWhite, 0, kSmooth);
  // Half alpha, half white colour: 127 alpha and 127 white weighed by 127.
  EXPECT_EQ(PixelsOf(*destination), (std::vector<uint32_t>{0xFF3F3F3F}));
}

TEST(StretchTest, PalettizedSourceStretchesLikeItsPixels) {
  const std::vector<uint32_t> pixels = {0xFF102030, 0x80FFFFFF, 0x00000000, 0xFF00FF00, 0x40FF0000, 0xFF0000FF};
  auto direct = ImageOf(3, 2, pixels);
  auto palette = ImageOf(3, 2, pixels);
  // The comparison below says something about palettes only if this reduction succeeded.
  ASSERT_TRUE(palette->ReduceToPalette());
  for (bool fast : {kFast, kSmooth}) {
    // Both destinations are made anew for each method, because the partly clear pixels blend with
    // what is already there.
    auto a = FilledImage(7, 5, 0xFF445566);
    auto b = FilledImage(7, 5, 0xFF445566);
    a->BlitImageScaled(*direct, {0, 0, 7, 5}, {0, 0, 3, 2}, {0, 0, 7, 5}, kOpaqueWhite, 0, fast);
    b->BlitImageScaled(*palette, {0, 0, 7, 5}, {0, 0, 3, 2}, {0, 0, 7, 5}, kOpaqueWhite, 0, fast);
    EXPECT_EQ(PixelsOf(*a), PixelsOf(*b)) << (fast ? "fast" : "smooth");
  }
}

// Clipping an enlarged stretch can leave a source area under one pixel wide; its sample
// positions then step backwards, out of the pixels the area covers.
TEST(StretchTest, SubPixelSourceAreaStaysOnTheCoveredPixels) {
  // Black and white alternate, so a sample that slips to a neighbouring pixel changes the result
  // clearly.
  const std::vector<uint32_t> pixels = {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF};
  // Destination columns 15 and 16 of a tenfold stretch cover source x 1.5 .. 1.7: white only.
  auto row = ImageOf(4, 1, pixels);
  auto wide = FilledImage(40, 1, 0xFF000000);
  wide->BlitImageScaled(*row, {0, 0, 40, 1}, {0, 0, 4, 1}, {15, 0, 2, 1}, kOpaqueWhite, 0, kSmooth);
  EXPECT_EQ(Testing::PixelAt(*wide, 15, 0), 0xFFFEFEFEu);
  EXPECT_EQ(Testing::PixelAt(*wide, 16, 0), 0xFFFEFEFEu);

  // The same upright: rows 5 to 8 of a tenfold stretch cover source y 0.5 to 0.9, which is the
  // first, black pixel alone.
  auto column = ImageOf(1, 4, pixels);
  auto tall = FilledImage(1, 40, 0xFF000000);
  tall->BlitImageScaled(*column, {0, 0, 1, 40}, {0, 0, 1, 4}, {0, 5, 1, 4}, kOpaqueWhite, 0, kSmooth);
  for (int y = 5; y < 9; ++y) EXPECT_EQ(Testing::PixelAt(*tall, 0, y), 0xFF000000u) << y;
}

TEST(StretchTest, MirroredStretchMapsTheAreaFromTheRightEdge) {
  const uint32_t a = 0xFF0000AA, b = 0xFF00BB00, c = 0xFFCC0000, d = 0xFF0000DD;
  auto pair = ImageOf(2, 1, {a, b});
  auto destination = FilledImage(2, 1, 0);
  destination->BlitImageScaledFlipped(*pair, {0, 0, 2, 1}, {0, 0, 2, 1}, {0, 0, 2, 1}, kOpaqueWhite, 0, kSmooth);
  EXPECT_EQ(PixelsOf(*destination), (std::vector<uint32_t>{0xFF00BA00, 0xFF0000A9}));

  // The clip keeps the left two of four columns. Mirrored, these show the source's right end, d
  // and then c; clipping the source before mirroring it would give b and a instead. The columns
  // outside the clip stay 0.
  auto four = ImageOf(4, 1, {a, b, c, d});
  auto half = FilledImage(4, 1, 0);
  half->BlitImageScaledFlipped(*four, {0, 0, 4, 1}, {0, 0, 4, 1}, {0, 0, 2, 1}, kOpaqueWhite, 0, kFast);
  EXPECT_EQ(PixelsOf(*half), (std::vector<uint32_t>{0xFF0000DC, 0xFFCB0000, 0, 0}));
}

}  // namespace
}  // namespace Lumo
