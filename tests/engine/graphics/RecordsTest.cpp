/*
 * Pins the value rules of the colour and rectangle types by building values in place and comparing
 * them: how a packed word becomes channels, what a write to a stray channel index may touch, and
 * which sizes an overlap keeps. The tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/graphics/IntRect.h"
#include "engine/graphics/RealRect.h"
#include "engine/graphics/RgbaColor.h"

namespace Lumo {
namespace {

TEST(RgbaColorTest, PackedWordWithTopByteZeroIsOpaque) {
  struct Case {
    uint32_t packed;
    RgbaColor expected;
  };
  const Case cases[] = {
      {0x00112233, {0x11, 0x22, 0x33, 255}},
      {0x01112233, {0x11, 0x22, 0x33, 1}},
      {0xFF112233, {0x11, 0x22, 0x33, 255}},
      {0x80FFFFFF, {255, 255, 255, 128}},
  };
  for (const Case& c : cases) EXPECT_EQ(RgbaColor(c.packed), c.expected) << std::hex << c.packed;
  // An alpha passed on its own wins over the top byte: 0x7F is ignored and 9 is kept.
  EXPECT_EQ(RgbaColor(0x7F112233u, 9), RgbaColor(0x11, 0x22, 0x33, 9));
  EXPECT_EQ(RgbaColor(), RgbaColor(0, 0, 0, 255));
  EXPECT_EQ(RgbaColor(1, 2, 3, 4).ToPacked(), 0x04010203u);
  EXPECT_EQ(RgbaColor::WithFullAlpha({1, 2, 3, 4}), RgbaColor(1, 2, 3, 255));
}

TEST(RgbaColorTest, StrayChannelIndexChangesNoColour) {
  RgbaColor colour(10, 20, 30, 40);
  RgbaColor other(1, 2, 3, 4);
  colour.Channel(4) = 99;
  colour.Channel(-1) = 77;
  other.Channel(4) = 55;
  // Checked after all three stray writes, so that a write through one colour that reached the
  // other would show as well.
  EXPECT_EQ(colour, RgbaColor(10, 20, 30, 40));
  EXPECT_EQ(other, RgbaColor(1, 2, 3, 4));
  colour.Channel(2) = 33;
  colour.Channel(3) = 44;
  EXPECT_EQ(colour, RgbaColor(10, 20, 33, 44));
  EXPECT_NE(colour, other);
}

TEST(IntRectTest, OverlapOfTouchingDisjointAndEmptyRectangles) {
  struct Case {
    IntRect a, b, expected;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},  // touching: zero width on the edge
      {{0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},   // disjoint
      {{0, 0, 10, 10}, {5, 20, 5, 5}, {0, 0, 0, 0}},   // x overlaps, y does not
      {{3, 0, 0, 10}, {0, 0, 10, 10}, {3, 0, 0, 10}},  // zero width kept
      {{-5, -5, 10, 10}, {0, 0, 10, 10}, {0, 0, 5, 5}},
  };
  // Both orders are tried because the result must not depend on which rectangle is asked.
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Overlap(c.b), c.expected);
    EXPECT_EQ(c.b.Overlap(c.a), c.expected);
  }
}

TEST(RealRectTest, OverlapKeepsZeroSizesAndZeroesNegativeOnes) {
  EXPECT_EQ(RealRect(0, 0, 10, 10).Overlap({2.5, 1.5, 10, 1}), RealRect(2.5, 1.5, 7.5, 1));
  EXPECT_EQ(RealRect(0, 0, 10, 10).Overlap({10, 0, 5, 5}), RealRect(10, 0, 0, 5));
  // The left edge 10.5 lies past the right edge 10, a width of -0.5, so the whole result is
  // zeroed, position included.
  EXPECT_EQ(RealRect(0, 0, 10, 10).Overlap({10.5, 0, 5, 5}), RealRect());
}

}  // namespace
}  // namespace Lumo
