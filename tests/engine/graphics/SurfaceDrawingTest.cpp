// Fills, lines, blits, stretches and rotations drawn straight onto surfaces, with the values
// each layout must hold.
#include <gtest/gtest.h>

#include <string>

#include "SurfaceLayouts.h"
#include "engine/graphics/Graphics.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::PerLayout;
using Testing::SurfaceTest;

class SurfaceDrawingTest : public SurfaceTest {
 protected:
  // An opaque destination on its surface, every pixel the given colour.
  std::unique_ptr<DDImage> Destination(int width, int height, uint32_t argb) { return OnSurface(width, height, argb); }
};

TEST_P(SurfaceDrawingTest, FillsStoreTheLayoutsOwnValues) {
  struct Case {
    const char* name;
    uint32_t before;
    RgbaColor colour;
    int mode;
    PerLayout expected;
  } cases[] = {
      // 32 bits store 255 as 254; 16 bits reach every channel's maximum.
      {"opaque white", 0xFF000000, {255, 255, 255, 255}, kBlendNormal, {0xFEFEFE, 0xFFFF, 0x7FFF, 0xFFFF}},
      {"half black over white", 0xFFFFFFFF, {0, 0, 0, 128}, kBlendNormal, {0x7F7F7F, 0x7BEF, 0x3DEF, 0x7BEF}},
      {"additive white saturates",
       0xFF404040,
       {255, 255, 255, 255},
       kBlendAdditive,
       {0xFFFFFF, 0xFFFF, 0x7FFF, 0xFFFF}},
      {"additive without alpha adds nothing",
       0xFF404040,
       {255, 255, 255, 0},
       kBlendAdditive,
       {0x404040, 0x4208, 0x2108, 0x4208}},
  };
  for (const Case& c : cases) {
    auto image = Destination(3, 2, c.before);
    image->FillArea({1, 0, 2, 1}, c.colour, c.mode);
    EXPECT_EQ(SurfaceAt(*image, 2, 0), Expected(c.expected)) << c.name;
    EXPECT_EQ(SurfaceAt(*image, 0, 0), ToSurface(c.before)) << c.name << ": outside the area";
    EXPECT_FALSE(image->HasPixels()) << c.name << ": the surface is the only copy";
  }
}

TEST_P(SurfaceDrawingTest, StraightLinesWalkTheTruncatedPixelsAndLevelOnesAreFills) {
  auto image = Destination(6, 3, 0xFF000000);
  image->StrokeSegment(0.0, 0.0, 3.0, 1.0, {255, 0, 0, 255}, kBlendNormal);
  const uint32_t red = Expected(PerLayout{0xFE0000, 0xF000, 0x7800, 0x001E});
  EXPECT_EQ(SurfaceRow(*image, 0), (std::vector<uint32_t>{red, red, 0, 0, 0, 0}));
  EXPECT_EQ(SurfaceRow(*image, 1), (std::vector<uint32_t>{0, 0, red, red, 0, 0}));

  // A level line is the fill of (1, 2, 5, 1): the fill's value, not the line's.
  image->StrokeSegment(5.7, 2.2, 1.2, 2.2, {255, 0, 0, 255}, kBlendNormal);
  const uint32_t filled = Expected(PerLayout{0xFE0000, 0xF800, 0x7C00, 0x001F});
  EXPECT_EQ(SurfaceRow(*image, 2), (std::vector<uint32_t>{0, filled, filled, filled, filled, filled}));

  auto upright = Destination(6, 10, 0xFF000000);
  upright->StrokeSegment(4.0, 9.0, 4.0, 2.0, {255, 0, 0, 255}, kBlendNormal);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(SurfaceAt(*upright, 4, y), y >= 2 ? filled : 0u) << y;
}

// Clipped at a side edge, these lines keep an end inside the last row, between it and the
// clip's bottom edge; clipping the other end to that row would move it behind the first, onto
// the line's extension past the clip. On a surface of the clip's size that pixel lay past the
// surface's memory (or at the start of the next row): only the end in the last row is left.
TEST_P(SurfaceDrawingTest, ALineCutAtASideAndThenAtTheBottomStaysInsideTheClip) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    int endX;  // the one pixel left, in the last row
  } cases[] = {
      {"right edge, then bottom", 0, 18, 8, 16, 7},
      {"left edge, then bottom", 7, 18, -1, 16, 0},
  };
  constexpr int kClipWidth = 8;
  constexpr int kClipHeight = 17;
  for (const Case& c : cases) {
    for (const bool smooth : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (smooth ? ", smooth" : ""));
      // The clip is the whole surface, as on the display's frame, and then part of a larger one.
      for (const int margin : {0, 3}) {
        auto image = Destination(kClipWidth + margin, kClipHeight + margin, 0xFF000000);
        Graphics graphics(image.get());
        graphics.SetClip(0, 0, kClipWidth, kClipHeight);
        graphics.SetPaintColor({255, 255, 255, 255});
        if (smooth) {
          graphics.PaintSmoothLine(c.x1, c.y1, c.x2, c.y2);
        } else {
          graphics.PaintLine(c.x1, c.y1, c.x2, c.y2);
        }
        for (int y = 0; y < kClipHeight + margin; ++y) {
          for (int x = 0; x < kClipWidth + margin; ++x) {
            const bool end = x == c.endX && y == kClipHeight - 1;
            EXPECT_EQ(SurfaceAt(*image, x, y) != 0, end) << "(" << x << ", " << y << ") margin " << margin;
          }
        }
      }
    }
  }
}

TEST_P(SurfaceDrawingTest, LinesThatAddNothingLeaveTheSurfaceAsItWas) {
  auto image = Destination(5, 5, 0xFF808080);
  const std::vector<uint32_t> before = SurfaceRow(*image, 2);
  image->StrokeSegment(0.0, 0.0, 4.0, 3.0, {255, 255, 255, 0}, kBlendAdditive);
  image->StrokeSmoothSegment(0.0, 0.0, 4.0, 3.0, {255, 255, 255, 255}, kBlendAdditive);
  for (int y = 0; y < 5; ++y) EXPECT_EQ(SurfaceRow(*image, y), before) << y;
}

TEST_P(SurfaceDrawingTest, SmoothLinesSpreadOverTwoPixelsAndStayInsideTheImage) {
  auto image = Destination(8, 4, 0xFF000000);
  // Along the last row: every neighbour below lies outside the image.
  image->StrokeSmoothSegment(0.0, 3.5, 7.0, 3.9, {255, 255, 255, 255}, kBlendNormal);
  for (int x = 0; x < 8; ++x) EXPECT_NE(SurfaceAt(*image, x, 3), 0u) << x;
  EXPECT_EQ(SurfaceRow(*image, 2), std::vector<uint32_t>(8, 0u));

  auto steep = Destination(4, 8, 0xFF000000);
  steep->StrokeSmoothSegment(1.0, 0.0, 2.5, 7.0, {255, 255, 255, 255}, kBlendNormal);
  int touched = 0;
  for (int y = 0; y < 8; ++y) {
    for (uint32_t value : SurfaceRow(*steep, y)) touched += value != 0;
  }
  EXPECT_GT(touched, 8) << "steps share their coverage with a neighbour";
}

TEST_P(SurfaceDrawingTest, UntintedBlitsLandAsTheNativeValueAndSkipClearPixels) {
  const uint32_t background = 0xFF3050A0;
  const std::vector<uint32_t> row{0xFFFF8040, 0x00FFFFFF, 0xFF20C0E0};
  const std::vector<uint32_t> expected{ToSurface(0xFFFF8040), ToSurface(background), ToSurface(0xFF20C0E0)};
  // Opaque copy of a keyed memory image, the run-length walk of a source with alpha, and the
  // copy between two surfaces.
  auto keyed = Testing::ImageOf(3, 1, row);
  std::vector<uint32_t> withAlpha = row;
  withAlpha.push_back(0x80FFFFFF);
  auto alphaSource = Testing::ImageOf(4, 1, withAlpha);
  auto surfaceSource = Image(3, 1, row);
  ASSERT_TRUE(surfaceSource->BuildSurface());
  for (MemoryImage* source : {static_cast<MemoryImage*>(keyed.get()), static_cast<MemoryImage*>(alphaSource.get()),
                              static_cast<MemoryImage*>(surfaceSource.get())}) {
    auto image = Destination(3, 1, background);
    image->BlitImage(*source, 0, 0, {0, 0, 3, 1}, kOpaqueWhite, kBlendNormal);
    EXPECT_EQ(SurfaceRow(*image, 0), expected);
  }
}

TEST_P(SurfaceDrawingTest, ACopyBetweenSurfacesInsideAPaintKeepsTheLock) {
  auto sprite = Image(2, 1, {0xFFFFFFFF, 0x00000000});
  ASSERT_TRUE(sprite->BuildSurface());
  auto image = Destination(3, 1, 0xFF000000);
  ASSERT_TRUE(image->LockPixels());
  image->BlitImage(*sprite, 1, 0, {0, 0, 2, 1}, kOpaqueWhite, kBlendNormal);
  EXPECT_EQ(image->LockCount(), 1);
  EXPECT_TRUE(image->Surface()->IsLocked());
  EXPECT_NE(image->Description().pixels, nullptr);
  image->UnlockPixels();
  EXPECT_EQ(SurfaceRow(*image, 0), (std::vector<uint32_t>{0, ToSurface(0xFFFFFFFF), 0}));
}

TEST_P(SurfaceDrawingTest, ARunStartingInsideTheSourceRectangleUsesItsOwnLength) {
  // Five opaque pixels, then five clear ones; the part drawn starts in the opaque run.
  std::vector<uint32_t> row(5, 0xFFFF0000);
  row.resize(10, 0x00000000);
  row.push_back(0x80000000);  // partial alpha: the run-length walk
  auto source = Testing::ImageOf(11, 1, row);
  auto image = Destination(4, 1, 0xFF0000FF);
  image->BlitImage(*source, 0, 0, {3, 0, 4, 1}, kOpaqueWhite, kBlendNormal);
  const uint32_t red = ToSurface(0xFFFF0000), blue = ToSurface(0xFF0000FF);
  EXPECT_EQ(SurfaceRow(*image, 0), (std::vector<uint32_t>{red, red, blue, blue}));
}

TEST_P(SurfaceDrawingTest, TintsAndVolatileSourcesUseTheirOwnArithmetic) {
  auto white = Testing::FilledImage(1, 1, 0xFFFFFFFF);
  auto grey = Destination(1, 1, 0xFF000000);
  grey->BlitImage(*white, 0, 0, {0, 0, 1, 1}, {128, 128, 128, 255}, kBlendNormal);
  EXPECT_EQ(SurfaceAt(*grey, 0, 0), Expected(PerLayout{0x7F7F7F, 0x7BEF, 0x3DEF, 0x7BEF}));

  // A volatile source blends from ARGB: on 5-6-5 the opaque pixel lands 31/32 of the way.
  white->MarkVolatile(true);
  auto image = Destination(1, 1, 0xFF000000);
  image->BlitImage(*white, 0, 0, {0, 0, 1, 1}, kOpaqueWhite, kBlendNormal);
  EXPECT_EQ(SurfaceAt(*image, 0, 0), Expected(PerLayout{0xFEFEFE, 0xF7BE, 0x7BDE, 0xF7DE}));
  auto clear = Testing::FilledImage(1, 1, 0x00FFFFFF);
  clear->MarkVolatile(true);
  image->BlitImage(*clear, 0, 0, {0, 0, 1, 1}, kOpaqueWhite, kBlendNormal);
  EXPECT_EQ(SurfaceAt(*image, 0, 0), Expected(PerLayout{0xFEFEFE, 0xF7BE, 0x7BDE, 0xF7DE}));
}

TEST_P(SurfaceDrawingTest, AdditiveBlitsSaturateAndBlackAddsNothing) {
  auto black = Testing::FilledImage(2, 1, 0xFF000000);
  auto white = Testing::FilledImage(2, 1, 0xFFFFFFFF);
  auto image = Destination(2, 1, 0xFF808080);
  const uint32_t before = SurfaceAt(*image, 0, 0);
  image->BlitImage(*black, 0, 0, {0, 0, 2, 1}, kOpaqueWhite, kBlendAdditive);
  EXPECT_EQ(SurfaceAt(*image, 0, 0), before);
  image->BlitImage(*white, 0, 0, {0, 0, 2, 1}, {255, 255, 255, 128}, kBlendAdditive);
  image->BlitImage(*white, 0, 0, {0, 0, 2, 1}, kOpaqueWhite, kBlendAdditive);
  EXPECT_EQ(SurfaceAt(*image, 1, 0), ColourBits());
}

TEST_P(SurfaceDrawingTest, MirroredBlitsWriteTheFirstColumnAtTheRight) {
  auto source = Testing::ImageOf(3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
  const uint32_t r = ToSurface(0xFFFF0000), g = ToSurface(0xFF00FF00), b = ToSurface(0xFF0000FF);
  auto image = Destination(13, 1, 0xFF000000);
  image->BlitImageFlipped(*source, 10, 0, {0, 0, 3, 1}, kOpaqueWhite, kBlendNormal);
  EXPECT_EQ(SurfaceAt(*image, 10, 0), b);
  EXPECT_EQ(SurfaceAt(*image, 11, 0), g);
  EXPECT_EQ(SurfaceAt(*image, 12, 0), r);
  EXPECT_EQ(SurfaceAt(*image, 9, 0), 0u);

  auto added = Destination(3, 1, 0xFF000000);
  added->BlitImageFlipped(*source, 0, 0, {0, 0, 3, 1}, kOpaqueWhite, kBlendAdditive);
  EXPECT_EQ(SurfaceRow(*added, 0), (std::vector<uint32_t>{b, g, r}));
}

TEST_P(SurfaceDrawingTest, QuickStretchesCopyNativePixelsAndMirrorFromTheRight) {
  auto source = Testing::ImageOf(4, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  std::vector<uint32_t> s;
  for (uint32_t p : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}) s.push_back(ToSurface(p));

  auto same = Destination(4, 1, 0xFF808080);
  same->BlitImageScaled(*source, {0, 0, 4, 1}, {0, 0, 4, 1}, {0, 0, 4, 1}, kOpaqueWhite, kBlendNormal, true);
  EXPECT_EQ(SurfaceRow(*same, 0), s);

  auto mirrored = Destination(2, 1, 0xFF000000);
  mirrored->BlitImageScaledFlipped(*source, {0, 0, 2, 1}, {0, 0, 2, 1}, {0, 0, 2, 1}, kOpaqueWhite, kBlendNormal, true);
  EXPECT_EQ(SurfaceRow(*mirrored, 0), (std::vector<uint32_t>{s[1], s[0]}));

  // The right half of the destination clipped away: the kept half shows the source's right
  // half, mirrored.
  auto clipped = Destination(4, 1, 0xFF000000);
  clipped->BlitImageScaledFlipped(*source, {0, 0, 4, 1}, {0, 0, 4, 1}, {0, 0, 2, 1}, kOpaqueWhite, kBlendNormal, true);
  EXPECT_EQ(SurfaceRow(*clipped, 0), (std::vector<uint32_t>{s[3], s[2], 0, 0}));

  // Doubled through the copy between surfaces, keyed.
  auto sprite = Image(2, 1, {0xFFFF0000, 0x00000000});
  ASSERT_TRUE(sprite->BuildSurface());
  auto doubled = Destination(4, 1, 0xFF0000FF);
  doubled->BlitImageScaled(*sprite, {0, 0, 4, 1}, {0, 0, 2, 1}, {0, 0, 4, 1}, kOpaqueWhite, kBlendNormal, true);
  EXPECT_EQ(SurfaceRow(*doubled, 0), (std::vector<uint32_t>{s[0], s[0], ToSurface(0xFF0000FF), ToSurface(0xFF0000FF)}));

  // A mirrored transform's negative width meets the clip nowhere.
  auto untouched = Destination(4, 1, 0xFF000000);
  untouched->BlitImageScaled(*source, {4, 0, -4, 1}, {0, 0, 4, 1}, {0, 0, 4, 1}, kOpaqueWhite, kBlendNormal, true);
  EXPECT_EQ(SurfaceRow(*untouched, 0), std::vector<uint32_t>(4, 0u));
}

TEST_P(SurfaceDrawingTest, AdditiveQuickStretchesSaturateAndBlackAddsNothing) {
  auto black = Testing::FilledImage(1, 1, 0xFF000000);
  auto white = Testing::FilledImage(1, 1, 0xFFFFFFFF);
  auto image = Destination(2, 1, 0xFFFFFFFF);
  const uint32_t before = SurfaceAt(*image, 0, 0);
  image->BlitImageScaled(*black, {0, 0, 2, 1}, {0, 0, 1, 1}, {0, 0, 2, 1}, kOpaqueWhite, kBlendAdditive, true);
  EXPECT_EQ(SurfaceAt(*image, 0, 0), before);
  image->BlitImageScaled(*white, {0, 0, 2, 1}, {0, 0, 1, 1}, {0, 0, 2, 1}, {255, 255, 255, 255}, kBlendAdditive, true);
  EXPECT_EQ(SurfaceAt(*image, 1, 0), ColourBits());
}

TEST_P(SurfaceDrawingTest, SmoothStretchesEndOnTheSurfaceOnlyForOpaqueImages) {
  auto source = Testing::FilledImage(2, 2, 0xFF40C080);
  auto opaque = Destination(4, 4, 0xFF000000);
  opaque->BlitImageScaled(*source, {0, 0, 4, 4}, {0, 0, 2, 2}, {0, 0, 4, 4}, kOpaqueWhite, kBlendNormal, false);
  EXPECT_TRUE(opaque->HasSurface());
  EXPECT_FALSE(opaque->HasPixels());
  EXPECT_NE(SurfaceAt(*opaque, 1, 1), 0u);

  auto keyed = Image(4, 4, std::vector<uint32_t>(16, 0x00000000));
  ASSERT_TRUE(keyed->BuildSurface());
  keyed->BlitImageScaled(*source, {0, 0, 4, 4}, {0, 0, 2, 2}, {0, 0, 4, 4}, kOpaqueWhite, kBlendNormal, false);
  EXPECT_FALSE(keyed->HasSurface());
  EXPECT_TRUE(keyed->HasPixels());
}

TEST_P(SurfaceDrawingTest, RotationsSampleBilinearlyIntoTheSurface) {
  auto white = Testing::FilledImage(3, 3, 0xFFFFFFFF);
  auto image = Destination(3, 3, 0xFF000000);
  image->BlitImageRotated(*white, 0.0f, 0.0f, {0, 0, 3, 3}, {0, 0, 3, 3}, kOpaqueWhite, kBlendNormal, 0.0, 0.0f, 0.0f);
  // A whole-pixel position covers 254/256: the 16-bit channels reach their maximum, 32 bits
  // store 253. The span rules leave the first and last columns and the last row alone.
  const uint32_t covered = Expected(PerLayout{0xFDFDFD, 0xFFFF, 0x7FFF, 0xFFFF});
  EXPECT_EQ(SurfaceRow(*image, 0), (std::vector<uint32_t>{0, covered, 0}));
  EXPECT_EQ(SurfaceRow(*image, 1), (std::vector<uint32_t>{0, covered, 0}));
  EXPECT_EQ(SurfaceRow(*image, 2), (std::vector<uint32_t>{0, 0, 0}));

  auto black = Testing::FilledImage(3, 3, 0xFF000000);
  image->BlitImageRotated(*black, 0.0f, 0.0f, {0, 0, 3, 3}, {0, 0, 3, 3}, kOpaqueWhite, kBlendAdditive, 0.3, 1.5f,
                          1.5f);
  EXPECT_EQ(SurfaceAt(*image, 1, 1), covered);
  auto bright = Destination(3, 3, 0xFFFFFFFF);
  bright->BlitImageRotated(*white, 0.0f, 0.0f, {0, 0, 3, 3}, {0, 0, 3, 3}, kOpaqueWhite, kBlendAdditive, 0.0, 0.0f,
                           0.0f);
  EXPECT_EQ(SurfaceAt(*bright, 1, 0), ColourBits());
}

TEST_P(SurfaceDrawingTest, HalfPixelPlacementMixesNeighbouringTexels) {
  // Each drawn column mixes two source columns half and half: next to the clear column the
  // coverage is about half.
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 2; ++y) pixels.insert(pixels.end(), {0x00000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
  auto source = Testing::ImageOf(4, 2, pixels);
  auto image = Destination(6, 2, 0xFF000000);
  image->BlitImageSubpixel(*source, 0.5f, 0.0f, {0, 0, 4, 2}, {0, 0, 6, 2}, kOpaqueWhite, kBlendNormal);
  const uint32_t edge = Format().FromSurface(SurfaceAt(*image, 1, 0));
  const uint32_t inside = Format().FromSurface(SurfaceAt(*image, 2, 0));
  EXPECT_GT(edge & 0xFF00, 0x5000u);
  EXPECT_LT(edge & 0xFF00, 0xA000u);
  EXPECT_GE(inside & 0xFF00, 0xF000u);
  EXPECT_EQ(SurfaceAt(*image, 0, 0), 0u);
}

TEST_P(SurfaceDrawingTest, MatrixAndTriangleDrawsReachTheSurfaceInItsOwnLayout) {
  auto source = Testing::FilledImage(4, 4, 0xFFFF0000);
  auto image = Destination(8, 8, 0xFF000000);
  image->BlitImageMatrix(*source, 4.0f, 4.0f, Matrix3x3(), {0, 0, 8, 8}, kOpaqueWhite, kBlendNormal, {0, 0, 4, 4},
                         false);
  EXPECT_EQ(SurfaceAt(*image, 4, 4), ToSurface(0xFFFF0000));
  EXPECT_EQ(SurfaceAt(*image, 0, 0), 0u);
  EXPECT_FALSE(image->HasPixels());

  const TexturedVertex triangle[3] = {{0, 0, 0, 0, 0xFF0000FF}, {8, 0, 1, 0, 0xFF0000FF}, {0, 8, 0, 1, 0xFF0000FF}};
  auto filled = Destination(8, 8, 0xFF000000);
  filled->BlitTriangles(nullptr, triangle, 1, {0, 0, 8, 8}, kOpaqueWhite, kBlendNormal, 0, 0, false);
  EXPECT_EQ(SurfaceAt(*filled, 1, 1), ToSurface(0xFF0000FF));
  EXPECT_EQ(SurfaceAt(*filled, 7, 7), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SurfaceDrawingTest, ::testing::ValuesIn(Testing::kSurfaceLayouts),
                         Testing::LayoutName);

}  // namespace
}  // namespace Lumo
