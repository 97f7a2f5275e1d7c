/*
 * Checks how a triangle is cut to a rectangle, by vertex count, position and interpolated values.
 * The clipper returns the number of vertices and lists them by pointer in output_: surviving
 * corners point at the caller's own vertices, new cuts at storage in pool_. Both belong to the
 * fixture and are reused by each Clip within a test.
 */
#include <gtest/gtest.h>

#include "engine/raster/SoftRasterClipper.h"

namespace Lumo {
namespace {

constexpr SoftRasterClipRect kRect{0.0f, 10.0f, 0.0f, 10.0f};

class SoftRasterClipperTest : public ::testing::Test {
 protected:
  int Clip(const StripVertex& a, const StripVertex& b, const StripVertex& c, const SoftRasterClipRect& rect = kRect) {
    // The clipper gets addresses, so a corner passed as a temporary is gone once the statement
    // with the call ends. Tests that look at a surviving corner afterwards give it a name.
    const StripVertex* const triangle[3] = {&a, &b, &c};
    return SoftRasterClipTriangle(triangle, output_, rect, pool_);
  }
  const StripVertex* output_[kSoftRasterClipCapacity] = {};
  SoftRasterClipPool pool_{};
};

TEST_F(SoftRasterClipperTest, TriangleInsideKeepsItsOwnVertices) {
  const StripVertex a{1, 1, 0, 0, 0}, b{9, 2, 0, 0, 0}, c{4, 9, 0, 0, 0};
  ASSERT_EQ(Clip(a, b, c), 3);
  EXPECT_EQ(output_[0], &a);
  EXPECT_EQ(output_[1], &b);
  EXPECT_EQ(output_[2], &c);
  EXPECT_EQ(output_[3], nullptr);
  EXPECT_EQ(pool_.count, 0);
}

TEST_F(SoftRasterClipperTest, TriangleBeyondOneSideVanishes) {
  EXPECT_EQ(Clip({-5, 1, 0, 0, 0}, {-1, 2, 0, 0, 0}, {-3, 9, 0, 0, 0}), 0);
  EXPECT_EQ(Clip({1, 11, 0, 0, 0}, {9, 12, 0, 0, 0}, {4, 19, 0, 0, 0}), 0);
}

TEST_F(SoftRasterClipperTest, CutsGrowThePolygon) {
  // One side: a quadrilateral; a corner cut off by two sides: a pentagon; all four: seven.
  EXPECT_EQ(Clip({-2, 2, 0, 0, 0}, {8, 1, 0, 0, 0}, {5, 8, 0, 0, 0}), 4);
  // The slanted edge x + y = 1 crosses the left side at (0, 1) and the top at (1, 0), so that one
  // corner of the square costs two vertices.
  EXPECT_EQ(Clip({-4, 5, 0, 0, 0}, {5, -4, 0, 0, 0}, {8, 8, 0, 0, 0}), 5);
  EXPECT_EQ(Clip({-7, -4, 0, 0, 0}, {15, 7, 0, 0, 0}, {5, 13, 0, 0, 0}), 7);
  // Walks the last result up to its closing null. All three corners of that triangle lie outside,
  // so no pointer here leads to an expired temporary.
  for (int k = 0; output_[k] != nullptr; ++k) {
    EXPECT_GE(output_[k]->x, kRect.left);
    EXPECT_LE(output_[k]->x, kRect.right);
    EXPECT_GE(output_[k]->y, kRect.top);
    EXPECT_LE(output_[k]->y, kRect.bottom);
  }
}

TEST_F(SoftRasterClipperTest, VertexOnASideIsInsideAndRepeatsAsTheCut) {
  const StripVertex onSide{0, 5, 0, 0, 0};
  ASSERT_EQ(Clip(onSide, {-4, 9, 0, 0, 0}, {6, 2, 0, 0, 0}), 4);
  EXPECT_EQ(output_[0], &onSide);
  // The edge leaves the rectangle right at its starting point, so the cut lands on (0, 5) again
  // and the polygon holds that position twice.
  EXPECT_FLOAT_EQ(output_[1]->x, 0.0f);
  EXPECT_FLOAT_EQ(output_[1]->y, 5.0f);
}

TEST_F(SoftRasterClipperTest, SharedEdgeGetsIdenticalCutsWhicheverWayItIsWalked) {
  const StripVertex outside{-4, 3, 0.1f, 0.9f, 0x10FF2080};
  const StripVertex inside{7, 8, 0.7f, 0.2f, 0xF0003377};
  ASSERT_EQ(Clip(outside, inside, {9, 1, 0, 0, 0}), 4);
  // Copied by value because the next Clip works in the same output_ and pool_.
  const StripVertex first = *output_[0];
  ASSERT_EQ(Clip(inside, outside, {2, 9, 0, 0, 0}), 4);
  const StripVertex second = *output_[1];
  // Exact equality is intended: neighbouring triangles walk a shared edge in opposite directions,
  // and a cut differing in the last bit could open a gap or overlap.
  EXPECT_EQ(first.x, second.x);
  EXPECT_EQ(first.y, second.y);
  EXPECT_EQ(first.u, second.u);
  EXPECT_EQ(first.v, second.v);
  EXPECT_EQ(first.colour, second.colour);
}

TEST_F(SoftRasterClipperTest, CutColoursTruncateEachChannel) {
  // Halfway between 0x00 and 0xFF in every channel gives 0x7F.
  ASSERT_EQ(Clip({-10, 0, 0, 0, 0x00000000}, {10, 0, 0, 0, 0xFFFFFFFF}, {10, 10, 0, 0, 0xFFFFFFFF}), 4);
  // The fourth vertex is the cut on the closing edge from (10, 10) to (-10, 0), halfway along it
  // at (0, 5).
  EXPECT_FLOAT_EQ(output_[3]->x, 0.0f);
  EXPECT_EQ(output_[3]->colour, 0x7F7F7F7Fu);
}

TEST_F(SoftRasterClipperTest, EmptyRectangleClipsEverything) {
  // Left 5 lies beyond right 4, so no point satisfies both sides; the next call does the same with
  // top and bottom.
  EXPECT_EQ(Clip({1, 1, 0, 0, 0}, {9, 2, 0, 0, 0}, {4, 9, 0, 0, 0}, {5, 4, 0, 10}), 0);
  EXPECT_EQ(Clip({1, 1, 0, 0, 0}, {9, 2, 0, 0, 0}, {4, 9, 0, 0, 0}, {0, 10, 5, 4}), 0);
}

}  // namespace
}  // namespace Lumo
