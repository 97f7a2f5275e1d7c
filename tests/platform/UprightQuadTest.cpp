// Which triangles the SDL render device draws as one upright rectangle, and the pixels and
// texels it then copies.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/UprightQuad.h"

namespace {

using Platform::DeviceVertex;
using Platform::UprightQuad;

constexpr uint32_t kWhite = 0xFFFFFFFF;

// Corners of (10, 20)-(30, 25), texture 0..1 across it.
const DeviceVertex kTopLeft{10, 20, kWhite, 0, 0};
const DeviceVertex kTopRight{30, 20, kWhite, 1, 0};
const DeviceVertex kBottomLeft{10, 25, kWhite, 0, 1};
const DeviceVertex kBottomRight{30, 25, kWhite, 1, 1};

TEST(UprightQuadTest, TwoHalvesOfOneRectangleInAnyOrderAreFoundAndAnythingElseIsNot) {
  const struct {
    const char* name;
    std::vector<DeviceVertex> vertices;
    std::vector<int> indices;
    bool found;
  } cases[] = {
      {"a strip", {kTopLeft, kBottomLeft, kTopRight, kBottomRight}, {0, 1, 2, 2, 1, 3}, true},
      {"a fan", {kTopLeft, kBottomLeft, kBottomRight, kTopRight}, {0, 1, 2, 0, 2, 3}, true},
      {"a fan cut along the other diagonal",
       {kTopRight, kTopLeft, kBottomLeft, kBottomRight},
       {0, 1, 2, 0, 2, 3},
       true},
      // A clipped polygon can hold a corner twice, a hair apart: the triangle between the two
      // covers nothing.
      {"a fan with a corner twice",
       {kTopLeft, kBottomLeft, kBottomRight, {30.00001f, 25, kWhite, 1, 1}, kTopRight},
       {0, 1, 2, 0, 2, 3, 0, 3, 4},
       true},
      {"one half twice", {kTopLeft, kBottomLeft, kTopRight, kBottomRight}, {0, 1, 2, 0, 1, 2}, false},
      {"halves that overlap", {kTopLeft, kBottomLeft, kTopRight, kBottomRight}, {0, 1, 3, 0, 2, 1}, false},
      {"a third triangle", {kTopLeft, kBottomLeft, kTopRight, kBottomRight}, {0, 1, 2, 2, 1, 3, 0, 1, 3}, false},
      {"a corner off the rectangle",
       {kTopLeft, kBottomLeft, {31, 20, kWhite, 1, 0}, kBottomRight},
       {0, 1, 2, 2, 1, 3},
       false},
      {"a turned texture", {kTopLeft, {10, 25, kWhite, 1, 0}, kTopRight, kBottomRight}, {0, 1, 2, 2, 1, 3}, false},
      {"two colours", {kTopLeft, kBottomLeft, kTopRight, {30, 25, 0xFF00FF00, 1, 1}}, {0, 1, 2, 2, 1, 3}, false},
      {"an index outside the vertices", {kTopLeft, kBottomLeft, kTopRight, kBottomRight}, {0, 1, 2, 2, 1, 4}, false},
  };
  for (const auto& c : cases) {
    const auto quad = Platform::FindUprightQuad(c.vertices.data(), static_cast<int>(c.vertices.size()),
                                                c.indices.data(), static_cast<int>(c.indices.size()));
    ASSERT_EQ(quad.has_value(), c.found) << c.name;
    if (!quad) continue;
    EXPECT_FLOAT_EQ(quad->left, 10) << c.name;
    EXPECT_NEAR(quad->right, 30, 1e-4) << c.name;
    EXPECT_FLOAT_EQ(quad->uLeft, 0) << c.name;
    EXPECT_FLOAT_EQ(quad->uRight, 1) << c.name;
    EXPECT_FLOAT_EQ(quad->vBottom, 1) << c.name;
  }
}

// A pixel is covered when its centre is: an edge through a centre covers that pixel on the
// left and top only, so rectangles that meet share no pixel and leave none out.
TEST(UprightQuadTest, ARectangleCoversThePixelsWhoseCentresItHolds) {
  const struct {
    float left, right;
    int firstColumn, columns;
  } cases[] = {
      {10.0f, 20.0f, 10, 10}, {10.5f, 20.5f, 10, 10},      {10.25f, 20.0f, 10, 10}, {10.75f, 20.25f, 11, 9},
      {0.5f, 301.0f, 0, 301}, {301.0f, 1024.0f, 301, 723}, {10.2f, 10.4f, 10, 0},   {-5.5f, 2.5f, -6, 8},
  };
  for (const auto& c : cases) {
    const UprightQuad quad{c.left, 2.5f, c.right, 4.5f, 0, 1, 0, 1, kWhite};
    const Platform::WindowRect pixels = Platform::CoveredPixels(quad);
    EXPECT_EQ(pixels.x, c.firstColumn) << c.left << ".." << c.right;
    EXPECT_EQ(pixels.width, c.columns) << c.left << ".." << c.right;
    EXPECT_EQ(pixels.y, 2);
    EXPECT_EQ(pixels.height, 2);
  }
}

// The texels landing on the covered pixels of a 64 x 32 texture.
TEST(UprightQuadTest, TheTexelsOnTheCoveredPixelsAreWholeOrRoundedWhereAllowed) {
  const struct {
    const char* name;
    UprightQuad quad;
    bool roundToTexels;
    bool found;
    Platform::TexelRect texels;
  } cases[] = {
      // A picture's right part from texel 23.5, cut at a pixel centre by a clip: from its pixel's
      // edge the texels are whole.
      {"clipped at a pixel centre", {0.5f, 0, 41, 8, 23.5f / 64, 1, 0, 0.25f}, false, true, {23, 0, 41, 8}},
      {"mirrored", {0, 0, 64, 32, 1, 0, 0, 1}, false, true, {0, 0, 64, 32, true, false}},
      {"enlarged twice", {0, 0, 32, 16, 0, 0.25f, 0, 0.25f}, false, true, {0, 0, 16, 8}},
      {"between pixels", {0.3f, 0, 64.3f, 32, 0, 1, 0, 1}, false, false, {}},
      {"between pixels, rounded", {0.3f, 0, 64.3f, 32, 0, 1, 0, 1}, true, true, {0, 0, 64, 32}},
      {"half a pixel on, rounded", {0.5f, 0, 64.5f, 32, 0, 1, 0, 1}, true, true, {0, 0, 64, 32}},
      {"reaching past the texture", {0, 0, 64, 32, 0, 1.5f, 0, 1}, false, false, {}},
  };
  for (const auto& c : cases) {
    const auto texels = Platform::TexelsOver(c.quad, Platform::CoveredPixels(c.quad), 64, 32, c.roundToTexels);
    ASSERT_EQ(texels.has_value(), c.found) << c.name;
    if (!texels) continue;
    EXPECT_EQ(texels->x, c.texels.x) << c.name;
    EXPECT_EQ(texels->y, c.texels.y) << c.name;
    EXPECT_EQ(texels->width, c.texels.width) << c.name;
    EXPECT_EQ(texels->height, c.texels.height) << c.name;
    EXPECT_EQ(texels->flipX, c.texels.flipX) << c.name;
    EXPECT_EQ(texels->flipY, c.texels.flipY) << c.name;
  }
}

}  // namespace
