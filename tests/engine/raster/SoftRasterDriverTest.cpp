/*
 * Draws whole strips through SoftRasterDrawStrip and checks the pixels left on a canvas. DrawStrip
 * fills in the arguments the tests don't vary and takes buffer, pitch and format from the canvas.
 * Tests then compare either with a formula for each pixel or, through SamePixels, with a second
 * canvas drawn another way. Since canvases start at a known fill, pixels that should stay
 * untouched are checked as well.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "RasterCanvas.h"
#include "engine/raster/SoftRaster.h"

// The driver: strips, clipping, fans, the choice of variant and the clip rectangle. None of
// these tests prepares the rasterizer first: drawing must work without it.

namespace Lumo::RasterTest {
namespace {

constexpr RasterCallColour kOpaqueWhite{255, 255, 255, 255};
// Half transparent on purpose: blending a pixel twice makes it lighter than blending it once, so
// an overlap in just one of two compared canvases shows up.
constexpr uint32_t kHalfWhite = 0x80FFFFFF;

void DrawStrip(RasterCanvas& canvas, const std::vector<StripVertex>& strip, const RasterClipRect& clip,
               const RasterTextureSource* texture = nullptr, const RasterCallColour& colour = kOpaqueWhite,
               bool vertexColours = true) {
  SoftRasterDrawStrip(strip.data(), static_cast<int>(strip.size()), texture, colour, 0, clip, canvas.Pixels(),
                      canvas.Pitch(), canvas.Format(), false, vertexColours);
}

// Walks the size of the first canvas without comparing dimensions, so both must be equally large.
bool SamePixels(const RasterCanvas& a, const RasterCanvas& b) {
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Get(x, y) != b.Get(x, y)) return false;
    }
  }
  return true;
}

TEST(SoftRasterDriverTest, StripTrianglesTakeTurnsAndCoverEachPixelOnce) {
  const std::vector<StripVertex> strip = {{1.2f, 2.3f, 0, 0, kHalfWhite},
                                          {3.7f, 20.1f, 0, 0, kHalfWhite},
                                          {12.4f, 1.9f, 0, 0, kHalfWhite},
                                          {15.8f, 21.6f, 0, 0, kHalfWhite},
                                          {24.9f, 3.3f, 0, 0, kHalfWhite}};
  RasterCanvas asStrip(kRasterFormatXrgb888, 28, 24);
  RasterCanvas separately(kRasterFormatXrgb888, 28, 24);
  DrawStrip(asStrip, {strip.begin(), strip.begin() + 4}, asStrip.Whole());
  DrawStrip(separately, {strip[0], strip[1], strip[2]}, separately.Whole());
  // The second triangle of a strip swaps its last two vertices, 1, 3, 2 rather than 1, 2, 3, which
  // keeps its winding the same as the first one's.
  DrawStrip(separately, {strip[1], strip[3], strip[2]}, separately.Whole());
  EXPECT_TRUE(SamePixels(asStrip, separately));

  // Adds the third triangle, back in plain order, on top of the two already there. Blending
  // depends on what lies below, so the order of drawing has to match the strip's.
  DrawStrip(asStrip, {strip[2], strip[3], strip[4]}, asStrip.Whole());
  RasterCanvas fiveAtOnce(kRasterFormatXrgb888, 28, 24);
  DrawStrip(fiveAtOnce, strip, fiveAtOnce.Whole());
  EXPECT_TRUE(SamePixels(asStrip, fiveAtOnce));
}

TEST(SoftRasterDriverTest, DrawsNothingForShortStripsOrEmptyClips) {
  const std::vector<StripVertex> triangle = {
      {0, 0, 0, 0, 0xFFFFFFFF}, {30, 0, 0, 0, 0xFFFFFFFF}, {0, 30, 0, 0, 0xFFFFFFFF}};
  RasterCanvas canvas(kRasterFormatXrgb888, 8, 8);
  DrawStrip(canvas, {triangle[0], triangle[1]}, canvas.Whole());
  DrawStrip(canvas, triangle, {0, 0, 0, 8});
  DrawStrip(canvas, triangle, {0, 0, 8, -3});
  // A clip of one by one pixel is empty too, because the last column and row of a clip are not
  // drawn.
  DrawStrip(canvas, triangle, {2, 2, 1, 1});
  // Here the triangle and clip are both good, but with neither texture nor vertex colours there is
  // nothing to take a colour from.
  DrawStrip(canvas, triangle, canvas.Whole(), nullptr, kOpaqueWhite, false);
  EXPECT_TRUE(SamePixels(canvas, RasterCanvas(kRasterFormatXrgb888, 8, 8)));
}

TEST(SoftRasterDriverTest, FullCoverLeavesTheLastColumnAndRowOfTheClip) {
  RasterCanvas canvas(kRasterFormatXrgb888, 16, 12);
  const RasterClipRect clip{2, 3, 10, 6};
  // The long side runs along x + y = 40, while the farthest canvas pixel sums to 15 + 11 = 26, so
  // the clip alone decides what is drawn.
  DrawStrip(canvas, {{-50, -50, 0, 0, 0xFFFFFFFF}, {90, -50, 0, 0, 0xFFFFFFFF}, {-50, 90, 0, 0, 0xFFFFFFFF}}, clip);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // The clip starts at 2, 3 and is 10 wide and 6 high, which spans columns 2 to 11 and rows 3
      // to 8. Column 11 and row 8 stay empty.
      const bool inside = x >= 2 && x <= 10 && y >= 3 && y <= 7;
      EXPECT_EQ(canvas.Get(x, y), inside ? 0xFFFFFFFFu : 0u) << x << "," << y;
    }
  }
}

TEST(SoftRasterDriverTest, ClippedCornerFanIsTintedOnce) {
  // The corner cut off by two sides leaves a pentagon drawn as three fan triangles that share
  // its first vertex; each must fold the tint into its own copy.
  RasterCanvas canvas(kRasterFormatXrgb888, 24, 24);
  constexpr uint32_t kColour = 0xFFC08040;
  DrawStrip(canvas, {{-10, 5, 0, 0, kColour}, {5, -10, 0, 0, kColour}, {22, 22, 0, 0, kColour}}, canvas.Whole(),
            nullptr, {128, 128, 128, 255});
  int drawn = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // A drawn pixel has 0xFF in its top byte, so zero can only mean untouched.
      if (canvas.Get(x, y) == 0) continue;
      ++drawn;
      // A tint of 128 halves each channel: 0xC0 * 128 / 256 is 0x60. Folded in a second time, red
      // would fall to 0x30.
      EXPECT_EQ(canvas.Get(x, y), 0xFF604020u) << x << "," << y;
    }
  }
  // Without this the loop would also pass on an empty canvas. The clipped shape covers about 227
  // square pixels, which leaves some room for its edges.
  EXPECT_GT(drawn, 200);
}

TEST(SoftRasterDriverTest, ImageThroughTheIdentityIsCopiedTexelForTexel) {
  // As an image blit places it: the corners half a pixel up and left of the target pixels.
  std::vector<uint32_t> texels(16);
  // The multiples differ for every texel, so a misplaced one is noticed. The largest, 15 *
  // 0x0F0B07 = 0xE1A569, still fits below the alpha byte.
  for (uint32_t k = 0; k < texels.size(); ++k) texels[k] = 0xFF000000 | k * 0x0F0B07;
  const RasterTextureSource texture{texels.data(), 4, 4, false, false};
  RasterCanvas canvas(kRasterFormatArgb8888, 12, 10);
  // Four texels span four pixels from 2.5 to 6.5. Pixel 3 therefore samples at 3 - 2.5 = 0.5
  // texels, the centre of texel 0, far from any boundary where rounding could pick a neighbour.
  const std::vector<StripVertex> quad = {
      {2.5f, 1.5f, 0, 0, 0}, {6.5f, 1.5f, 1, 0, 0}, {2.5f, 5.5f, 0, 1, 0}, {6.5f, 5.5f, 1, 1, 0}};
  DrawStrip(canvas, quad, canvas.Whole(), &texture, kOpaqueWhite, false);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const bool inside = x >= 3 && x < 7 && y >= 2 && y < 6;
      EXPECT_EQ(canvas.Get(x, y), inside ? texels[(y - 2) * 4 + (x - 3)] : 0u) << x << "," << y;
    }
  }
}

TEST(SoftRasterDriverTest, TransparencyFlagMakesTransparentTexelsLeaveThePixel) {
  const uint32_t texels[2] = {0xFFFF0000, 0x0000FF00};
  RasterCanvas canvas(kRasterFormatXrgb888, 8, 4, 0xFF123456);
  const std::vector<StripVertex> quad = {
      {-0.5f, -0.5f, 0, 0, 0}, {7.5f, -0.5f, 1, 0, 0}, {-0.5f, 3.5f, 0, 1, 0}, {7.5f, 3.5f, 1, 1, 0}};
  const RasterTextureSource flagged{texels, 2, 1, true, false};
  DrawStrip(canvas, quad, canvas.Whole(), &flagged, kOpaqueWhite, false);
  // Eight pixels share two texels starting at -0.5: pixel 1 samples at 1.5 / 4 = 0.375, in the red
  // texel, and pixel 5 at 5.5 / 4 = 1.375, in the transparent one.
  EXPECT_EQ(canvas.Get(1, 1), 0xFFFF0000u);
  EXPECT_EQ(canvas.Get(5, 1), 0xFF123456u);
  // Without the flag the texture counts as opaque and the texel is written as it is.
  const RasterTextureSource unflagged{texels, 2, 1, false, false};
  DrawStrip(canvas, quad, canvas.Whole(), &unflagged, kOpaqueWhite, false);
  EXPECT_EQ(canvas.Get(5, 1), 0xFF00FF00u);
}

TEST(SoftRasterDriverTest, ClipLeftOfOrAboveTheOriginIsCutThere) {
  RasterCanvas canvas(kRasterFormatRgb565, 16, 16);
  DrawStrip(canvas, {{-40, -40, 0, 0, 0xFFFFFFFF}, {60, -40, 0, 0, 0xFFFFFFFF}, {-40, 60, 0, 0, 0xFFFFFFFF}},
            {-10, -10, 20, 20});
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // Cutting at the origin must shorten the clip as well as move it: -10 plus 20 ends at 10,
      // leaving columns 0 to 9, and the last of them is not drawn. White fills all 16 bits of a
      // 5-6-5 pixel.
      EXPECT_EQ(canvas.Get(x, y), x < 9 && y < 9 ? 0xFFFFu : 0u) << x << "," << y;
    }
  }
}

TEST(SoftRasterDriverTest, ThreadsDrawingAtOnceDoNotDisturbEachOther) {
  // Every call clips into storage of its own, so clipped strips drawn on several threads come
  // out as they do on one.
  const uint32_t texels[4] = {0xFFFF0000, 0x80FFFF00, 0xFF00FF00, 0x400000FF};
  const RasterTextureSource texture{texels, 2, 2, false, true};
  const std::vector<StripVertex> strip = {
      {-9, 3, 0, 0, 0xFFFF8040}, {12, -7, 1, 0, 0xC040FF80}, {4, 30, 0, 1, 0xFF8080FF}, {33, 19, 1, 1, 0x80FFFFFF}};
  const auto draw = [&](RasterCanvas& canvas) {
    // Repeating the draw keeps the threads busy long enough to overlap. The strip reaches past the
    // clip on all four sides, so each repeat has to cut triangles.
    for (int repeat = 0; repeat < 50; ++repeat) {
      DrawStrip(canvas, strip, {1, 1, 22, 18}, &texture, {255, 200, 100, 230});
    }
  };
  RasterCanvas expected(kRasterFormatArgb8888, 24, 20);
  draw(expected);
  std::vector<RasterCanvas> canvases;
  for (int k = 0; k < 4; ++k) canvases.emplace_back(kRasterFormatArgb8888, 24, 20);
  std::vector<std::thread> threads;
  // Threads start only after the vector has its final size, since growing it would move the
  // canvases these references point to. Each thread writes to its own canvas and shares only the
  // constant strip and texture.
  for (RasterCanvas& canvas : canvases) threads.emplace_back([&draw, &canvas] { draw(canvas); });
  // Joining first ensures that all drawing is finished before the pixels are read, and a
  // std::thread destroyed while still joinable would end the program.
  for (std::thread& thread : threads) thread.join();
  for (const RasterCanvas& canvas : canvases) EXPECT_TRUE(SamePixels(canvas, expected));
}

}  // namespace
}  // namespace Lumo::RasterTest
