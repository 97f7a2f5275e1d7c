/*
 * Checks how polygons are cut against one limit, a rectangle or a texture's 0 to 1 range, and how
 * the new vertices on the cut are worked out. Each test builds its polygon from At and compares
 * the vertices that come back, so nothing is shared between tests. The expected numbers are small
 * enough to follow by hand.
 */
#include <gtest/gtest.h>

#include "engine/graphics/PolygonClipper.h"

namespace Lumo {
namespace {

ScreenVertex At(float x, float y, float u = 0.0f, float v = 0.0f, uint32_t colour = 0xFFFFFFFFu) {
  ScreenVertex vertex;
  vertex.x = x;
  vertex.y = y;
  vertex.u = u;
  vertex.v = v;
  vertex.diffuse = colour;
  return vertex;
}

TEST(PolygonClipperTest, ASquareCutByALimitKeepsTheCrossingPointsInOrder) {
  const VertexList square = {At(0, 0), At(4, 0), At(4, 4), At(0, 4)};
  const VertexList kept = ClipPolygonAgainst(0, 1.0f, ClipKeep::kAtLeast, square);
  // Walked from the edge (last, first): (0,4)->(0,0) is outside; (0,0)->(4,0) crosses at (1,0).
  const float expected[][2] = {{1, 0}, {4, 0}, {4, 4}, {1, 4}};
  ASSERT_EQ(kept.size(), 4u);
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_FLOAT_EQ(kept[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(kept[i].y, expected[i][1]) << i;
  }
  // Axis 1 is y: the two corners at y = 4 give way to crossings at y = 3, so the count stays four.
  EXPECT_EQ(ClipPolygonAgainst(1, 3.0f, ClipKeep::kAtMost, square).size(), 4u);
}

TEST(PolygonClipperTest, APolygonWhollyOutsideOrTooSmallLeavesNothing) {
  const VertexList triangle = {At(0, 0), At(2, 0), At(0, 2)};
  EXPECT_TRUE(ClipPolygonAgainst(0, 5.0f, ClipKeep::kAtLeast, triangle).empty());
  EXPECT_TRUE(ClipPolygonToRect(triangle, {10, 10, 5, 5}).empty());
  // The point lies inside the limit, yet a single vertex encloses no area and must not come back.
  EXPECT_TRUE(ClipPolygonAgainst(0, 0.0f, ClipKeep::kAtLeast, {At(1, 1)}).empty());
}

TEST(PolygonClipperTest, CrossingPointsInterpolateTextureAndColourTruncatingTowardZero) {
  ScreenVertex from = At(0, 0, 0.0f, 0.0f, 0xFF0000FFu);
  ScreenVertex to = At(3, 0, 1.0f, 0.5f, 0x00FF0000u);
  // Set on one end only, so the 7 expected below shows that specular is taken from the first
  // vertex.
  from.specular = 7;
  const ScreenVertex middle = InterpolateVertex(from, to, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(middle.x, 1.0f);
  EXPECT_FLOAT_EQ(middle.u, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(middle.v, 0.5f / 3.0f);
  EXPECT_EQ(middle.specular, 7u);
  // Alpha 255 -> 0 by -85, red 0 -> 255 by +85, blue 255 -> 0 by -85.
  EXPECT_EQ(middle.diffuse, 0xAA5500AAu);
  EXPECT_EQ(InterpolateVertex(from, At(3, 0, 0, 0, 0xFF0000FFu), 0.7f).diffuse, 0xFF0000FFu);
}

TEST(PolygonClipperTest, TextureClippingKeepsThePartOfATriangleInsideOnePiece) {
  // A triangle spanning u from 0.5 to 1.5: the part in the first piece ends at u = 1.
  const VertexList triangle = {At(0, 0, 0.5f, 0.0f), At(10, 0, 1.5f, 0.0f), At(0, 10, 0.5f, 1.0f)};
  const VertexList inside = ClipPolygonToTexture(triangle);
  ASSERT_GE(inside.size(), 3u);
  for (const ScreenVertex& vertex : inside) {
    EXPECT_GE(vertex.u, 0.0f);
    EXPECT_LE(vertex.u, 1.0f);
    // Here u = 0.5 + x / 10, so u reaches 1 at x = 5; the small margin allows for float rounding.
    EXPECT_LE(vertex.x, 5.0f + 1e-4f);
  }
}

}  // namespace
}  // namespace Lumo
