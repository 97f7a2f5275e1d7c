/*
 * Checks what a memory image hands to the strip rasterizer when it draws through a matrix or as
 * triangles: vertices, texture, colour, clip and pixel format. The fixture puts a recording
 * function in the rasterizer's place, so a blit fills gStripCalls instead of the destination's
 * pixels, and the test then reads the calls back in order. The list is global and is cleared
 * before each test, and the earlier drawer is put back afterwards. One test lets the real
 * rasterizer in for a moment to look at the pixels themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/StripDrawer.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::FilledImage;

// What the rasterizer was handed, call by call.
struct StripCall {
  // Copied out of the caller's array, so the record stays valid after the blit returns.
  std::vector<StripVertex> vertices;
  bool hasTexture;
  // A copy of the description only; its pixel pointer still leads to the source image, which must
  // outlive the check. Without a texture this holds default values, so read hasTexture first.
  RasterTextureSource texture;
  RasterCallColour colour;
  int mode;
  RasterClipRect clip;
  void* destination;
  int pitch;
  int format;
  bool bilinear;
  bool vertexColours;
};

// Global because the drawer is a plain function pointer and has no object to carry its results in.
std::vector<StripCall> gStripCalls;

void RecordStrip(const StripVertex* vertices, int count, const RasterTextureSource* texture,
                 const RasterCallColour& colour, int mode, const RasterClipRect& clip, void* destination, int pitch,
                 int format, bool bilinear, bool vertexColours) {
  gStripCalls.push_back({{vertices, vertices + count},
                         texture != nullptr,
                         texture ? *texture : RasterTextureSource{},
                         colour,
                         mode,
                         clip,
                         destination,
                         pitch,
                         format,
                         bilinear,
                         vertexColours});
}

class RasterHandoffTest : public ::testing::Test {
 protected:
  // ReplaceStripDrawer returns the drawer it displaces, which is kept for the destructor. The list
  // is cleared here because calls recorded by an earlier test would upset the counts.
  RasterHandoffTest() : previous_(ReplaceStripDrawer(&RecordStrip)) { gStripCalls.clear(); }
  ~RasterHandoffTest() override { ReplaceStripDrawer(previous_); }

 private:
  StripDrawFunction previous_;
};

// The texture's v coordinate is called tv here because v already names the vertex.
void ExpectVertex(const StripVertex& v, float x, float y, float u, float tv, uint32_t colour) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.u, u);
  EXPECT_FLOAT_EQ(v.v, tv);
  EXPECT_EQ(v.colour, colour);
}

// The fixture has already installed RecordStrip, so that is the current drawer, and each
// replacement must give back the one it pushes out.
TEST_F(RasterHandoffTest, DefaultDrawerIsTheSoftwareRasterizer) {
  EXPECT_EQ(CurrentStripDrawer(), &RecordStrip);
  EXPECT_EQ(ReplaceStripDrawer(&SoftRasterDrawStrip), &RecordStrip);
  ReplaceStripDrawer(&RecordStrip);
}

TEST_F(RasterHandoffTest, IdentityMatrixCentresTheSourceOnThePointWithHalfPixelCorners) {
  // Alpha 0x80 in every pixel is neither opaque nor fully clear, which is why partial alpha is
  // expected below and transparency is not.
  auto source = Testing::ImageOf(10, 10, std::vector<uint32_t>(100, 0x80FFFFFF));
  auto destination = FilledImage(20, 16, 0xFF000000);
  const int before = destination->ChangeCount();
  destination->BlitImageMatrix(*source, 5, 5, Matrix3x3(), {1, 2, 18, 12}, {9, 8, 7, 6}, 1, {0, 0, 10, 10}, true);
  ASSERT_EQ(gStripCalls.size(), 1u);
  const StripCall& call = gStripCalls[0];
  ASSERT_EQ(call.vertices.size(), 4u);
  // The 10 by 10 source is centred on (5, 5) and moved back half a pixel: 5 - 5 - 0.5 = -0.5 and 5
  // + 5 - 0.5 = 9.5. Corners go top left, top right, bottom left, bottom right, the order a strip
  // of two triangles needs. They stay white because the blit's colour travels separately.
  ExpectVertex(call.vertices[0], -0.5f, -0.5f, 0, 0, 0xFFFFFFFF);
  ExpectVertex(call.vertices[1], 9.5f, -0.5f, 1, 0, 0xFFFFFFFF);
  ExpectVertex(call.vertices[2], -0.5f, 9.5f, 0, 1, 0xFFFFFFFF);
  ExpectVertex(call.vertices[3], 9.5f, 9.5f, 1, 1, 0xFFFFFFFF);
  EXPECT_TRUE(call.hasTexture);
  EXPECT_EQ(call.texture.pixels, source->AccessPixels());
  EXPECT_EQ(call.texture.width, 10);
  EXPECT_TRUE(call.texture.hasPartialAlpha);
  EXPECT_FALSE(call.texture.hasTransparency);
  EXPECT_EQ((std::vector<int>{call.colour.red, call.colour.green, call.colour.blue, call.colour.alpha}),
            (std::vector<int>{9, 8, 7, 6}));
  EXPECT_EQ(call.mode, 1);
  EXPECT_EQ((std::vector<int>{call.clip.x, call.clip.y, call.clip.width, call.clip.height}),
            (std::vector<int>{1, 2, 18, 12}));
  EXPECT_EQ(call.destination, destination->AccessPixels());
  // The pitch is in bytes: 20 pixels of 4 bytes each.
  EXPECT_EQ(call.pitch, 80);
  EXPECT_TRUE(call.bilinear);
  EXPECT_FALSE(call.vertexColours);
  EXPECT_TRUE(source->WasDrawn());
  EXPECT_EQ(destination->ChangeCount(), before + 1);
}

TEST_F(RasterHandoffTest, AClipLargerThanTheDestinationIsCutToItsPixels) {
  auto source = FilledImage(4, 4, 0xFFFFFFFF);
  auto destination = FilledImage(6, 5, 0xFF000000);
  Matrix3x3 huge;
  // Four pixels scaled by 40 reach 80 to each side of the centre, far past every edge of the 6 by
  // 5 destination.
  huge.PreScale(40, 40);
  destination->BlitImageMatrix(*source, 3, 3, huge, {-50, -50, 500, 500}, kOpaqueWhite, 0, {0, 0, 4, 4}, false);
  const TexturedVertex triangle[3] = {{-100, -100, 0, 0, 0}, {300, -100, 1, 0, 0}, {-100, 300, 0, 1, 0}};
  destination->BlitTriangles(source.get(), triangle, 1, {-50, -50, 500, 500}, kOpaqueWhite, 0, 0, 0, false);
  ASSERT_EQ(gStripCalls.size(), 2u);
  for (const StripCall& call : gStripCalls) {
    EXPECT_EQ((std::vector<int>{call.clip.x, call.clip.y, call.clip.width, call.clip.height}),
              (std::vector<int>{0, 0, 6, 5}));
  }

  // The real rasterizer with the same calls stays inside the pixels and their guard word.
  ReplaceStripDrawer(&SoftRasterDrawStrip);
  destination->BlitImageMatrix(*source, 3, 3, huge, {-50, -50, 500, 500}, kOpaqueWhite, 0, {0, 0, 4, 4}, false);
  destination->BlitTriangles(source.get(), triangle, 1, {-50, -50, 500, 500}, kOpaqueWhite, 0, 0, 0, false);
  ReplaceStripDrawer(&RecordStrip);
  // The 30 pixels have indices 0 to 29, so index 30 is the word just past them; a changed value
  // would mean a write beyond the last row.
  EXPECT_EQ(destination->AccessPixels()[6 * 5], MemoryImage::kGuardWord);
  // The destination began black, so white here proves the real rasterizer did draw and the guard
  // check was not passed by drawing nothing.
  EXPECT_EQ(destination->AccessPixels()[0], 0xFFFFFFFFu);
}

TEST_F(RasterHandoffTest, MatrixActsAboutTheSourceRectangleCentre) {
  auto source = FilledImage(8, 4, 0xFFFFFFFF);
  auto destination = FilledImage(20, 20, 0xFF000000);
  Matrix3x3 doubled;
  doubled.PreScale(2, 2);
  destination->BlitImageMatrix(*source, 10, 10, doubled, {0, 0, 20, 20}, kOpaqueWhite, 0, {4, 0, 4, 2}, false);
  ASSERT_EQ(gStripCalls.size(), 1u);
  // The 4 by 2 part doubles to 8 by 4 around (10, 10): x runs from 10 - 4 - 0.5 = 5.5 to 13.5, y
  // from 10 - 2 - 0.5 = 7.5 to 11.5. Texture coordinates are fractions of the whole 8 by 4 source,
  // so u goes from 4/8 to 8/8 and v from 0 to 2/4.
  ExpectVertex(gStripCalls[0].vertices[0], 5.5f, 7.5f, 0.5f, 0, 0xFFFFFFFF);
  ExpectVertex(gStripCalls[0].vertices[3], 13.5f, 11.5f, 1, 0.5f, 0xFFFFFFFF);
}

TEST_F(RasterHandoffTest, FormatCodeFollowsTheLockedAlphaMode) {
  auto source = FilledImage(2, 2, 0xFFFFFFFF);
  auto opaque = FilledImage(4, 4, 0xFF000000);  // fully opaque, yet not locked
  opaque->BlitImageMatrix(*source, 2, 2, Matrix3x3(), {0, 0, 4, 4}, kOpaqueWhite, 0, {0, 0, 2, 2}, false);
  opaque->ForceAlphaMode(false, false);
  opaque->BlitImageMatrix(*source, 2, 2, Matrix3x3(), {0, 0, 4, 4}, kOpaqueWhite, 0, {0, 0, 2, 2}, false);
  opaque->ForceAlphaMode(true, false);
  opaque->BlitImageMatrix(*source, 2, 2, Matrix3x3(), {0, 0, 4, 4}, kOpaqueWhite, 0, {0, 0, 2, 2}, false);
  ASSERT_EQ(gStripCalls.size(), 3u);
  // Opaque pixels alone do not choose the format without alpha; it takes a lock that says there is
  // none, as in the second call.
  EXPECT_EQ(gStripCalls[0].format, kRasterFormatArgb8888);
  EXPECT_EQ(gStripCalls[1].format, kRasterFormatXrgb888);
  EXPECT_EQ(gStripCalls[2].format, kRasterFormatArgb8888);
}

TEST_F(RasterHandoffTest, TrianglesGoOneByOneWithVertexColoursWhenAnyIsSet) {
  auto texture = FilledImage(4, 4, 0xFFFFFFFF);
  auto destination = FilledImage(10, 10, 0xFF000000);
  // Three vertices make a triangle. Only the second triangle has a vertex with a nonzero colour,
  // so only its call may have vertex colours turned on.
  const TexturedVertex triangles[] = {
      {0, 0, 0, 0, 0}, {4, 0, 1, 0, 0}, {0, 4, 0, 1, 0}, {1, 1, 0, 0, 0}, {5, 1, 1, 0, 0x80FF0000}, {1, 5, 0, 1, 0},
  };
  destination->BlitTriangles(texture.get(), triangles, 2, {0, 0, 10, 10}, kOpaqueWhite, 0, 0.5f, 2.0f, false);
  destination->BlitTriangles(nullptr, triangles, 1, {0, 0, 10, 10}, kOpaqueWhite, 0, 0, 0, false);
  ASSERT_EQ(gStripCalls.size(), 3u);
  EXPECT_FALSE(gStripCalls[0].vertexColours);
  EXPECT_TRUE(gStripCalls[1].vertexColours);
  ASSERT_EQ(gStripCalls[1].vertices.size(), 3u);
  // The offset (0.5, 2) is added to each vertex: (5, 1) becomes (5.5, 3), with no half-pixel step
  // as in the matrix blit.
  ExpectVertex(gStripCalls[1].vertices[1], 5.5f, 3, 1, 0, 0x80FF0000);
  // A vertex left at colour 0 is passed on as 0, even when a neighbour's colour turns vertex
  // colours on for the triangle.
  ExpectVertex(gStripCalls[1].vertices[0], 1.5f, 3, 0, 0, 0);
  EXPECT_TRUE(gStripCalls[0].hasTexture);
  EXPECT_FALSE(gStripCalls[2].hasTexture);
  EXPECT_TRUE(texture->WasDrawn());
}

TEST_F(RasterHandoffTest, NonMemorySourceDrawsNothingButTheDestinationIsMarked) {
  Image plain;
  auto destination = FilledImage(4, 4, 0xFF000000);
  const int before = destination->ChangeCount();
  destination->BlitImageMatrix(plain, 2, 2, Matrix3x3(), {0, 0, 4, 4}, kOpaqueWhite, 0, {0, 0, 1, 1}, false);
  EXPECT_TRUE(gStripCalls.empty());
  // The change count goes up for the request itself, even though no strip was handed over.
  EXPECT_EQ(destination->ChangeCount(), before + 1);
}

}  // namespace
}  // namespace Lumo
