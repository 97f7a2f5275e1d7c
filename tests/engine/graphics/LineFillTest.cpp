#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "engine/graphics/PixelBlend.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::FilledImage;
using Testing::PixelAt;
using Testing::PixelsOf;
using Testing::RowOf;

// The pixels that differ from the background.
std::set<std::pair<int, int>> Touched(MemoryImage& image, uint32_t background) {
  std::set<std::pair<int, int>> touched;
  for (int y = 0; y < image.PixelHeight(); ++y) {
    for (int x = 0; x < image.PixelWidth(); ++x) {
      if (PixelAt(image, x, y) != background) touched.insert({x, y});
    }
  }
  return touched;
}

TEST(FillTest, OpaqueFillReplacesTranslucentFillBlends) {
  auto image = Testing::ImageOf(3, 1, {0x00000000, 0x80FFFFFF, 0xFF102030});
  image->FillArea({0, 0, 3, 1}, {10, 20, 30, 255}, 1);
  EXPECT_EQ(PixelsOf(*image), std::vector<uint32_t>(3, 0xFF0A141E));

  auto blended = Testing::ImageOf(3, 1, {0x00000000, 0xFF000000, 0x80FFFFFF});
  blended->FillArea({0, 0, 3, 1}, {200, 100, 0, 128}, 0);
  // Over clear: the colour itself at its alpha (weight 255); over opaque black: half;
  // over half-alpha white: alpha 191, colour weight 170.
  EXPECT_EQ(PixelsOf(*blended), (std::vector<uint32_t>{0x80C76300, 0xFF643200, 0xBFDA9855}));

  auto untouched = FilledImage(2, 1, 0x00123456);
  untouched->FillArea({0, 0, 2, 1}, {255, 255, 255, 0}, 0);
  EXPECT_EQ(PixelsOf(*untouched), std::vector<uint32_t>(2, 0x00123456));
}

// Translucent fills over opaque pixels go several at a time; mixed with pixels of other
// alphas every one must still follow the per-pixel arithmetic.
TEST(FillTest, TranslucentFillMatchesThePerPixelArithmetic) {
  std::mt19937 random(11);
  std::vector<uint32_t> frame(23 * 7);
  for (uint32_t& p : frame) p = (random() % 5 == 0 ? random() & 0xFF000000u : 0xFF000000u) | (random() & 0xFFFFFF);
  for (const RgbaColor& colour : {RgbaColor(200, 100, 7, 128), RgbaColor(1, 255, 90, 3), RgbaColor(9, 9, 9, 254)}) {
    auto image = Testing::ImageOf(23, 7, frame);
    image->FillArea({1, 1, 21, 5}, colour, 0);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 23; ++x) {
        uint32_t expected = frame[y * 23 + x];
        if (x >= 1 && x < 22 && y >= 1 && y < 6) {
          expected = PixelBlend::CoverWithColour(expected, colour, static_cast<uint32_t>(colour.alpha));
        }
        ASSERT_EQ(PixelAt(*image, x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(FillTest, OutlineCoversTheBorderOfOneMorePixelEachWay) {
  auto image = FilledImage(20, 20, 0);
  image->OutlineArea({10, 10, 4, 2}, kOpaqueWhite, 0);
  std::set<std::pair<int, int>> expected;
  for (int x = 10; x <= 14; ++x) expected.insert({{x, 10}, {x, 12}});
  expected.insert({{10, 11}, {14, 11}});
  EXPECT_EQ(Touched(*image, 0), expected);
}

// An area of negative size reaches the image only through a caller that did not clip it; it
// must neither become a run of billions of pixels nor address the row above.
TEST(FillTest, AreasOfNegativeSizeTouchNothing) {
  const IntRect areas[] = {{12, 12, -21, -25}, {0, 0, -1, -1}, {2, 1, -3, 2}, {2, 1, 3, -2}};
  for (const IntRect& area : areas) {
    auto image = FilledImage(20, 20, 0xFF000000);
    image->FillArea(area, kOpaqueWhite, 0);
    image->FillArea(area, {9, 9, 9, 128}, 0);
    image->OutlineArea(area, kOpaqueWhite, 0);
    image->ZeroArea(area);
    EXPECT_EQ(Touched(*image, 0xFF000000), (std::set<std::pair<int, int>>{}))
        << area.x << "," << area.y << " " << area.width << " x " << area.height;
  }
}

TEST(FillTest, ZeroAreaAndCoverageSpans) {
  auto image = FilledImage(4, 2, 0xFF000000);
  image->ZeroArea({1, 1, 2, 1});
  EXPECT_EQ(RowOf(*image, 1), (std::vector<uint32_t>{0xFF000000, 0, 0, 0xFF000000}));

  // Coverage 0 gives a = (255·1) >> 8 = 0 and leaves the pixel; each pixel reads its own byte.
  auto spans = FilledImage(4, 2, 0xFF000000);
  const uint8_t coverage[] = {9, 9, 9, 9, 9, 0, 255, 128};
  const RowSpan span{1, 0, 3};
  spans->FillCoverageSpans(&span, 1, {255, 255, 255, 255}, 0, coverage, 0, 0, 4);
  EXPECT_EQ(RowOf(*spans, 1), (std::vector<uint32_t>{0xFF080808, 0xFF000000, 0xFFFEFEFE, 0xFF000000}));
  EXPECT_EQ(RowOf(*spans, 0), std::vector<uint32_t>(4, 0xFF000000));

  auto rows = FilledImage(3, 2, 0);
  const RowSpan rowSpans[] = {{0, 1, 2}, {1, 0, 1}};
  rows->FillRowSpans(rowSpans, 2, {1, 2, 3, 255}, 0);
  EXPECT_EQ(PixelsOf(*rows), (std::vector<uint32_t>{0, 0xFF010203, 0xFF010203, 0xFF010203, 0, 0}));
}

TEST(LineTest, PlainLinePlotsOnePixelPerMajorStepBothEndsIncluded) {
  auto image = FilledImage(6, 4, 0xFF000000);
  image->StrokeSegment(0.0, 0.0, 4.0, 2.0, {255, 255, 255, 255}, 0);
  EXPECT_EQ(Touched(*image, 0xFF000000), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
  // Opaque white is written as 254: (255·255 + 127) >> 8.
  EXPECT_EQ(PixelAt(*image, 2, 1), 0xFFFEFEFEu);

  auto backwards = FilledImage(6, 4, 0xFF000000);
  backwards->StrokeSegment(4.0, 2.0, 0.0, 0.0, {255, 255, 255, 255}, 0);
  EXPECT_EQ(Touched(*backwards, 0xFF000000), Touched(*image, 0xFF000000));
}

TEST(LineTest, LineColourRules) {
  struct Case {
    const char* name;
    uint32_t background;
    RgbaColor colour;
    int mode;
    uint32_t expected;
  };
  const Case cases[] = {
      {"additive saturates and makes opaque", 0x00C83200, {100, 0, 0, 255}, 1, 0xFFFF3200},
      {"alpha 0 keeps the colour, makes opaque", 0x00102030, {255, 255, 255, 0}, 0, 0xFF102030},
      {"translucent is premultiplied over", 0xFF000000, {255, 255, 255, 128}, 0, 0xFF7F7F7F},
  };
  for (const Case& c : cases) {
    auto image = FilledImage(3, 3, c.background);
    image->StrokeSegment(0.0, 0.0, 2.0, 1.0, c.colour, c.mode);
    EXPECT_EQ(PixelAt(*image, 0, 0), c.expected) << c.name;
  }
}

TEST(LineTest, HorizontalAndVerticalLinesAreFills) {
  auto image = FilledImage(5, 5, 0xFF000000);
  image->StrokeSegment(3.7, 1.0, 0.2, 1.0, {100, 0, 0, 255}, 1);  // additive, yet a plain fill
  image->StrokeSmoothSegment(4.0, 4.0, 4.0, 2.0, {0, 0, 9, 255}, 0);
  EXPECT_EQ(RowOf(*image, 1), (std::vector<uint32_t>{0xFF640000, 0xFF640000, 0xFF640000, 0xFF640000, 0xFF000000}));
  EXPECT_EQ(PixelAt(*image, 4, 2), 0xFF000009u);
  EXPECT_EQ(PixelAt(*image, 4, 4), 0xFF000009u);
  EXPECT_EQ(PixelAt(*image, 4, 1), 0xFF000000u);
}

TEST(SmoothLineTest, EndsInOnePixelDrawOnlyThatPixel) {
  auto image = FilledImage(4, 4, 0xFF000000);
  image->StrokeSmoothSegment(1.2, 1.1, 1.8, 1.9, kOpaqueWhite, 0);
  EXPECT_EQ(Touched(*image, 0xFF000000), (std::set<std::pair<int, int>>{{1, 1}}));
}

TEST(SmoothLineTest, CoversMainAndNeighbourPixels) {
  auto image = FilledImage(6, 6, 0xFF000000);
  image->StrokeSmoothSegment(0.0, 0.0, 4.0, 2.0, kOpaqueWhite, 0);
  // x-major: f steps by half a pixel per column; the neighbour below takes the rest.
  const auto grey = [](uint32_t level) { return 0xFF000000u | level << 16 | level << 8 | level; };
  EXPECT_EQ(PixelAt(*image, 0, 0), grey(254));
  EXPECT_EQ(PixelAt(*image, 1, 0), grey(126));
  EXPECT_EQ(PixelAt(*image, 1, 1), grey(127));
  EXPECT_EQ(PixelAt(*image, 2, 1), grey(254));
  EXPECT_EQ(PixelAt(*image, 3, 2), grey(127));
  EXPECT_EQ(PixelAt(*image, 4, 2), grey(126));  // the end takes the last fraction
  EXPECT_EQ(Touched(*image, 0xFF000000).size(), 7u);

  auto additive = FilledImage(6, 6, 0xFF000000);
  additive->StrokeSmoothSegment(0.0, 0.0, 4.0, 2.0, kOpaqueWhite, 1);
  EXPECT_TRUE(Touched(*additive, 0xFF000000).empty());
}

TEST(SmoothLineTest, NeverDrawsOutsideTheImage) {
  // Running leftwards down to column 0: no neighbour left of the image, which would land
  // at the end of the row above.
  auto left = FilledImage(4, 8, 0xFF000000);
  left->StrokeSmoothSegment(1.5, 0.0, 0.2, 7.0, kOpaqueWhite, 0);
  for (const auto& [x, y] : Touched(*left, 0xFF000000)) EXPECT_LE(x, 1) << "y " << y;

  // Real x falls back within the last column while integer x stays: the backwards step
  // wraps and would walk off the right edge; the guard word stays intact.
  auto right = FilledImage(4, 8, 0xFF000000);
  right->StrokeSmoothSegment(3.9, 0.5, 3.1, 7.5, kOpaqueWhite, 0);
  EXPECT_EQ(right->AccessPixels()[right->PixelCount()], MemoryImage::kGuardWord);
  for (const auto& [x, y] : Touched(*right, 0xFF000000)) EXPECT_EQ(x, 3);

  // Within the bottom row but rising: the backwards step wraps and would walk below it.
  auto bottom = FilledImage(12, 2, 0xFF000000);
  bottom->StrokeSmoothSegment(0.5, 1.9, 11.0, 1.1, kOpaqueWhite, 0);
  EXPECT_EQ(bottom->AccessPixels()[bottom->PixelCount()], MemoryImage::kGuardWord);
  for (const auto& [x, y] : Touched(*bottom, 0xFF000000)) EXPECT_EQ(y, 1);
}

}  // namespace
}  // namespace Lumo
