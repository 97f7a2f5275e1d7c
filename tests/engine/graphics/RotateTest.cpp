/*
 * Checks the bilinear drawing path, through rotated and subpixel blits, by drawing small images
 * into memory and comparing exact pixels. The first test fixes which pixels a draw at angle 0
 * covers, and later tests lean on that when they choose where to look. Expected levels sit
 * slightly below the source levels because coverage peaks at 254 and products are shifted down by
 * 8 bits.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::FilledImage;
using Testing::ImageOf;
using Testing::PixelAt;
using Testing::RowOf;

// The 5 by 4 picture placed at (2, 2) spans columns 2 to 6 and rows 2 to 5, but only columns 3 to
// 5 and rows 2 to 4 are written.
TEST(RotateTest, AngleZeroDrawsInnerColumnsAndAllButTheLastRow) {
  auto source = FilledImage(5, 4, 0xFFFFFFFF);
  auto destination = FilledImage(9, 8, 0xFF000000);
  destination->BlitImageRotated(*source, 2, 2, {0, 0, 5, 4}, {0, 0, 9, 8}, kOpaqueWhite, 0, 0.0, 0, 0);
  // Coverage 254 takes the opaque path: 255 becomes (255·254) >> 8 = 253.
  const uint32_t drawn = 0xFFFDFDFD, black = 0xFF000000;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 9; ++x) {
      const bool inside = x >= 3 && x <= 5 && y >= 2 && y <= 4;
      ASSERT_EQ(PixelAt(*destination, x, y), inside ? drawn : black) << x << "," << y;
    }
  }
}

TEST(RotateTest, PositiveAngleTurnsCounterClockwise) {
  RealRect bounds;
  ASSERT_TRUE(MemoryImage::RotatedBounds(20, 20, {0, 0, 10, 2}, {0, 0, 100, 100}, std::numbers::pi / 2, bounds, 0, 1));
  // The strip's right end, right of the centre, goes up.
  EXPECT_NEAR(bounds.x, 19, 1e-4);
  // The centre (0, 1) of the strip lands on (20, 21). After a quarter turn the 10 pixels that lay
  // to its right reach up from y 21 to y 11, and the height of 2 becomes a width from x 19 to 21.
  EXPECT_NEAR(bounds.y, 11, 1e-4);
  EXPECT_NEAR(bounds.width, 2, 1e-4);
  EXPECT_NEAR(bounds.height, 10, 1e-4);
}

TEST(RotateTest, HalfPixelPlacementMixesNeighbouringColumns) {
  const std::vector<uint32_t> row = {0xFF000000, 0xFF640000, 0xFFC80000, 0xFF280000};
  std::vector<uint32_t> pixels;
  // All three rows are equal, so mixing between rows could not alter a level and only the sideways
  // shift shows.
  for (int y = 0; y < 3; ++y) pixels.insert(pixels.end(), row.begin(), row.end());
  auto source = ImageOf(4, 3, pixels);
  auto destination = FilledImage(20, 4, 0xFF000000);
  destination->BlitImageSubpixel(*source, 10.5f, 1.0f, {0, 0, 4, 3}, {0, 0, 20, 4}, kOpaqueWhite, 0);
  // Columns 11..13 mix source columns (0,1), (1,2), (2,3) at weights 127 + 127 of 254.
  const auto red = [](uint32_t level) { return 0xFF000000u | level << 16; };
  // The products are added before the shift: (200 + 40) · 127 >> 8 = 119, while shifting each
  // share first would give 99 + 19 = 118.
  EXPECT_EQ(RowOf(*destination, 1), (std::vector<uint32_t>{red(0), red(0), red(0), red(0), red(0),  red(0),   red(0),
                                                           red(0), red(0), red(0), red(0), red(49), red(148), red(119),
                                                           red(0), red(0), red(0), red(0), red(0),  red(0)}));
  EXPECT_EQ(RowOf(*destination, 2), RowOf(*destination, 1));
  EXPECT_EQ(PixelAt(*destination, 12, 3), red(0));  // the last source row is not drawn
  EXPECT_EQ(PixelAt(*destination, 12, 0), red(0));
}

TEST(RotateTest, WriteRules) {
  const Testing::OnePixelCase cases[] = {
      {"additive saturates, keeps alpha", 0xFFFFFFFF, 0x40C8C8C8, kOpaqueWhite, 1, 0x40FFFFFF},
      {"red tint leaves green and blue at 0", 0xFFC86432, 0xFF808080, {255, 0, 0, 255}, 0, 0xFFC50000},
      {"clear destination gets the colour back at coverage - 1", 0x80C86432, 0x00000000, kOpaqueWhite, 0, 0x7EC76230},
      {"additive tint weighs by the colour's alpha", 0xFFC86432, 0xFF000000, {255, 255, 0, 128}, 1, 0xFF633100},
  };
  for (const Testing::OnePixelCase& c : cases) {
    auto source = FilledImage(3, 2, c.source);
    auto destination = FilledImage(3, 2, c.destination);
    // At angle 0 a 3 by 2 picture covers just column 1 of row 0, so that pixel is the one to read.
    // In the last case red 200 becomes 200 · 254 >> 8 = 198, then 198 · 128 >> 8 = 99, which is
    // 0x63.
    destination->BlitImageRotated(*source, 0, 0, {0, 0, 3, 2}, {0, 0, 3, 2}, c.colour, c.mode, 0.0, 0, 0);
    EXPECT_EQ(PixelAt(*destination, 1, 0), c.expected) << c.name << std::hex << " got " << PixelAt(*destination, 1, 0);
  }
}

TEST(RotateTest, EmptyBoundsLeaveTheImageUnchangedClearSourceStillMarks) {
  auto source = FilledImage(4, 4, 0xFFFFFFFF);
  auto destination = FilledImage(10, 10, 0xFF000000);
  const int before = destination->ChangeCount();
  destination->BlitImageRotated(*source, 30, 30, {0, 0, 4, 4}, {0, 0, 10, 10}, kOpaqueWhite, 0, 0.7, 2, 2);
  EXPECT_EQ(destination->ChangeCount(), before);

  auto clear = FilledImage(4, 4, 0x00FFFFFF);
  destination->BlitImageRotated(*clear, 2, 2, {0, 0, 4, 4}, {0, 0, 10, 10}, kOpaqueWhite, 0, 0.7, 2, 2);
  // The count goes up once the bounds meet the clip, even though no pixel changes; it is no proof
  // of a visible difference.
  EXPECT_EQ(destination->ChangeCount(), before + 1);
  EXPECT_EQ(Testing::PixelsOf(*destination), std::vector<uint32_t>(100, 0xFF000000));
}

TEST(RotateTest, RotatedDrawStaysInsideTheSourceRectangle) {
  // A sheet whose other cells are white: a turned draw of the black cell never reads them.
  std::vector<uint32_t> sheet(8 * 8, 0xFFFFFFFF);
  for (int y = 2; y < 6; ++y) {
    for (int x = 2; x < 6; ++x) sheet[y * 8 + x] = 0xFF000000;
  }
  auto source = ImageOf(8, 8, sheet);
  auto destination = FilledImage(20, 20, 0xFF000000);
  // The draws pile up on one destination without clearing. In additive mode black adds nothing, so
  // a single white sample at one of the angles would stay visible until the final check.
  for (double angle = 0.0; angle < 6.3; angle += 0.3) {
    destination->BlitImageRotated(*source, 8, 8, {2, 2, 4, 4}, {0, 0, 20, 20}, kOpaqueWhite, 1, angle, 2, 2);
  }
  EXPECT_EQ(Testing::PixelsOf(*destination), std::vector<uint32_t>(400, 0xFF000000));
}

}  // namespace
}  // namespace Lumo
