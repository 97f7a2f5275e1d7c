/*
 * Draws strips and single triangles into small in-memory canvases and reads the pixels back. The
 * coverage test checks a translucent mesh pixel by pixel, while the others draw extreme or random
 * vertices and look just at what lies outside the clip. Strips enter through SoftRasterDrawStrip
 * with float vertices; the last test calls the table's fillers directly with fixed-point ones. The
 * clip tests share CanaryCanvas, which is filled on construction, drawn into and then compared.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "RasterCanvas.h"
#include "engine/raster/SoftRaster.h"
#include "engine/raster/SoftRasterVariantTable.h"

// Coverage of meshes, and hostile input: whatever the vertices, nothing is written outside the
// clip rectangle (its last column and row included), and nothing crashes. Canvases are
// allocated at their exact size, so AddressSanitizer also catches a write past either end.

namespace Lumo::RasterTest {
namespace {

constexpr int kFormats[] = {kRasterFormatArgb8888, kRasterFormatXrgb888, kRasterFormatRgb565, kRasterFormatRgb555};
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The pixel that white at alpha 128, drawn once over zero, leaves in each format; a second
// draw would change it.
uint32_t HalfWhiteOnce(int format) {
  // Half-alpha white over black lands just under the middle of a channel: 127 of 255 in XRGB, 15
  // of 31 for red and blue and 31 of 63 for green in 565, and 15 of 31 throughout in 555, whose
  // top bit stays clear.
  switch (format) {
    case kRasterFormatArgb8888:
      return 0x7FFEFEFE;
    case kRasterFormatXrgb888:
      return 0xFF7F7F7F;
    case kRasterFormatRgb565:
      return 0x7BEF;
    default:
      return 0x3DEF;
  }
}

TEST(SoftRasterCoverageTest, MeshesDrawEveryPixelExactlyOnce) {
  // A jittered grid larger than the clip rectangle, one strip per row of cells, so that shared
  // edges also cross the sides of the rectangle and are cut there.
  std::mt19937 random(7);
  // Points start 6 apart and move by at most 1.6 on an axis. The mesh therefore reaches at least
  // from -2.4 to 42.4 across and from -3.4 to 41.4 down, beyond the clip on all four sides.
  std::uniform_real_distribution<float> jitter(-1.6f, 1.6f);
  const RasterClipRect clip{3, 2, 33, 25};
  for (int format : kFormats) {
    for (int mesh = 0; mesh < 12; ++mesh) {
      constexpr int kCells = 8;
      constexpr float kCell = 6.0f;
      std::vector<std::vector<StripVertex>> points(kCells + 1, std::vector<StripVertex>(kCells + 1));
      for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
          points[j][i] = {-4.0f + i * kCell + jitter(random), -5.0f + j * kCell + jitter(random), 0, 0, 0x80FFFFFF};
        }
      }
      RasterCanvas canvas(format, 40, 30);
      for (int j = 0; j < kCells; ++j) {
        std::vector<StripVertex> strip;
        // Alternating upper and lower points gives 18 vertices, so 16 triangles. The lower points
        // of one strip are the upper points of the next, so both use identical edges; a gap there
        // would leave 0 and an overlap would blend twice.
        for (int i = 0; i <= kCells; ++i) {
          strip.push_back(points[j][i]);
          strip.push_back(points[j + 1][i]);
        }
        SoftRasterDrawStrip(strip.data(), static_cast<int>(strip.size()), nullptr, {255, 255, 255, 255}, 0, clip,
                            canvas.Pixels(), canvas.Pitch(), format, false, true);
      }
      for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
          // The clip spans columns 3 to 35 and rows 2 to 26, but the last of each stays undrawn: 3
          // + 33 - 2 = 34 and 2 + 25 - 2 = 25 are the final ones that hold colour.
          const bool inside =
              x >= clip.x && x <= clip.x + clip.width - 2 && y >= clip.y && y <= clip.y + clip.height - 2;
          ASSERT_EQ(canvas.Get(x, y), inside ? HalfWhiteOnce(format) : 0u)
              << "format " << std::hex << format << std::dec << " mesh " << mesh << " at " << x << "," << y;
        }
      }
    }
  }
}

// A canvas with a canary frame around its clip rectangle.
class CanaryCanvas {
 public:
  static constexpr int kBorder = 4;
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 32;

  explicit CanaryCanvas(int format) : canvas_(format, kWidth, kHeight, Canary(format)) {}

  RasterCanvas& Canvas() { return canvas_; }
  RasterClipRect Clip() const { return {kBorder, kBorder, kWidth - 2 * kBorder, kHeight - 2 * kBorder}; }
  // Gives edges where Clip gives sizes: 4, 4, 35, 27. Right and bottom are exclusive, the first
  // column and row that must stay untouched, so both describe the same writable area.
  RasterBounds Bounds() const { return {kBorder, kBorder, kWidth - kBorder - 1, kHeight - kBorder - 1}; }

  // The frame, the clip rectangle's last column and row included, still holds the canary.
  ::testing::AssertionResult FrameIntact() const {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool writable = x >= kBorder && x < kWidth - kBorder - 1 && y >= kBorder && y < kHeight - kBorder - 1;
        if (!writable && canvas_.Get(x, y) != Canary(canvas_.Format())) {
          return ::testing::AssertionFailure() << "written at " << x << "," << y;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

 private:
  static uint32_t Canary(int format) {
    // A 16-bit pixel cannot hold the 32-bit pattern, so the comparison in FrameIntact needs the
    // shorter one there.
    return format == kRasterFormatRgb565 || format == kRasterFormatRgb555 ? 0xA5A5 : 0xA5A5A5A5;
  }
  RasterCanvas canvas_;
};

struct HostileTriangle {
  const char* name;
  StripVertex corners[3];
};

// Fields run x, y, texel x, texel y, colour; ~0u is opaque white. In LargestFloats the corners are
// finite, yet FLT_MAX minus -FLT_MAX overflows to infinity. Line has no area, since y = x + 1 at
// its three corners. The two slivers step by 0.00002, about 1.3 units of 1/65536, so they need not
// collapse when converted to fixed point. BeyondTheClipCorner begins past the clip's edges at x =
// 36 and y = 28.
const HostileTriangle kHostileTriangles[] = {
    {"PositiveInfinity", {{kInfinity, 5, 0, 0, ~0u}, {30, 5, 1, 0, ~0u}, {10, 25, 0, 1, ~0u}}},
    {"NegativeInfinity", {{5, -kInfinity, 0, 0, ~0u}, {30, 5, 1, 0, ~0u}, {10, 25, 0, 1, ~0u}}},
    {"AllInfinite", {{kInfinity, kInfinity, 0, 0, ~0u}, {-kInfinity, 5, 1, 0, ~0u}, {10, -kInfinity, 0, 1, ~0u}}},
    {"NotANumberPosition", {{kNaN, 5, 0, 0, ~0u}, {30, 5, 1, 0, ~0u}, {10, 25, 0, 1, ~0u}}},
    {"NotANumberTexel", {{5, 5, kNaN, 0, ~0u}, {30, 5, 1, kNaN, ~0u}, {10, 25, 0, 1, ~0u}}},
    {"InfiniteTexel", {{5, 5, kInfinity, 0, ~0u}, {30, 5, 1, -kInfinity, ~0u}, {10, 25, 0, 1, ~0u}}},
    {"HugeTexel", {{5, 5, 1e20f, -1e20f, ~0u}, {30, 5, 3e38f, 0, ~0u}, {10, 25, 0, -3e38f, ~0u}}},
    {"HugePositions", {{-1e30f, -1e30f, 0, 0, ~0u}, {1e30f, 3, 1, 0, ~0u}, {7, 1e30f, 0, 1, ~0u}}},
    {"LargestFloats", {{-FLT_MAX, 10, 0, 0, ~0u}, {FLT_MAX, 12, 1, 0, ~0u}, {20, FLT_MAX, 0, 1, ~0u}}},
    {"FarAndNear", {{1e9f, -1e9f, 0, 0, ~0u}, {20.5f, 15.25f, 1, 0, ~0u}, {-3e9f, 2e9f, 0, 1, ~0u}}},
    {"Point", {{12, 12, 0, 0, ~0u}, {12, 12, 1, 0, ~0u}, {12, 12, 0, 1, ~0u}}},
    {"Line", {{2, 3, 0, 0, ~0u}, {20, 21, 1, 0, ~0u}, {38, 39, 0, 1, ~0u}}},
    {"FlatRow", {{0, 10, 0, 0, ~0u}, {40, 10, 1, 0, ~0u}, {20, 10, 0, 1, ~0u}}},
    {"HorizontalSliver", {{-100, 10, 0, 0, ~0u}, {140, 10.00002f, 1, 0, ~0u}, {20, 10.00004f, 0, 1, ~0u}}},
    {"VerticalSliver", {{10, -100, 0, 0, ~0u}, {10.00002f, 140, 1, 0, ~0u}, {10.00004f, 20, 0, 1, ~0u}}},
    {"NeedleAcrossTheClip", {{-1e6f, 11, 0, 0, ~0u}, {1e6f, 11.5f, 1, 0, ~0u}, {1e6f, 11.50001f, 0, 1, ~0u}}},
    {"Denormals", {{1e-40f, 1e-42f, 1e-41f, 0, ~0u}, {35, 1e-39f, 1, 0, ~0u}, {1e-45f, 27, 0, 1, ~0u}}},
    {"BeyondTheClipCorner", {{39.9f, 31.9f, 0, 0, ~0u}, {60, 31.9f, 1, 0, ~0u}, {39.9f, 60, 0, 1, ~0u}}},
};

TEST(SoftRasterRobustnessTest, HostileVerticesStayInsideTheClip) {
  const uint32_t texels[4] = {0xFFFFFFFF, 0x80FF0000, 0x0000FF00, 0xFF0000FF};
  const RasterTextureSource texture{texels, 2, 2, true, true};
  for (int format : kFormats) {
    for (const HostileTriangle& triangle : kHostileTriangles) {
      for (int flags = 0; flags < 8; ++flags) {
        CanaryCanvas canary(format);
        // Bit 1 adds the texture, bit 2 the filter and bit 4 the vertex colours, so 5 is an
        // unfiltered texture with vertex colours.
        const bool textured = flags & 1, bilinear = flags & 2, vertexColours = flags & 4;
        SoftRasterDrawStrip(triangle.corners, 3, textured ? &texture : nullptr, {200, 100, 50, 240}, 0, canary.Clip(),
                            canary.Canvas().Pixels(), canary.Canvas().Pitch(), format, bilinear, vertexColours);
        EXPECT_TRUE(canary.FrameIntact()) << triangle.name << " format " << std::hex << format << " flags " << flags;
      }
    }
  }
}

TEST(SoftRasterRobustnessTest, RandomWildStripsStayInsideTheClip) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> wild(-1e5f, 1e5f);
  // The near range runs 8 or more past the 40 by 32 canvas. As x and y toss separate coins, a
  // vertex can be near on one axis and far off on the other, giving long edges through the clip.
  std::uniform_real_distribution<float> near(-8.0f, 48.0f);
  std::uniform_int_distribution<uint32_t> anyColour;
  std::bernoulli_distribution coin(0.5);
  const uint32_t texels[4] = {0xFFFFFFFF, 0x80FF0000, 0x0000FF00, 0xFF0000FF};
  const RasterTextureSource texture{texels, 2, 2, false, true};
  for (int format : kFormats) {
    // The 200 strips share one canvas and one check at the end, so a failure tells the format but
    // not the strip.
    CanaryCanvas canary(format);
    for (int strip = 0; strip < 200; ++strip) {
      std::vector<StripVertex> vertices(7);
      for (StripVertex& vertex : vertices) {
        vertex = {coin(random) ? wild(random) : near(random), coin(random) ? wild(random) : near(random),
                  wild(random) / 1000, wild(random) / 1000, anyColour(random)};
      }
      SoftRasterDrawStrip(vertices.data(), 7, coin(random) ? &texture : nullptr, {255, 128, 64, 200}, 0, canary.Clip(),
                          canary.Canvas().Pixels(), canary.Canvas().Pitch(), format, coin(random), coin(random));
    }
    EXPECT_TRUE(canary.FrameIntact()) << std::hex << format;
  }
}

TEST(SoftRasterRobustnessTest, FillersKeepToTheirBoundsWhateverTheFixedPointVertices) {
  // The fillers are handed vertices no clipper has seen: extreme positions, colours and texel
  // positions, and slivers whose gradients overflow.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // Values are a position, four colour quantities and a texel position, with 1 << 16 as one whole
  // unit. Some differences do not fit in 32 signed bits: kMax - kMin is 2^32 - 1, and the last
  // triangle is 2^31 high. That triangle is also just 2/65536 wide, so a gradient across it
  // divides by almost nothing.
  const RasterVertex triangles[][3] = {
      {{kMin, kMin, kMax, kMax, kMin, kMin, kMax, kMin},
       {kMax, 0, 0, 0, 0, 0, 0, 0},
       {0, kMax, kMin, kMin, kMax, kMax, kMin, kMax}},
      {{0, 0, 0, 0, 0, 0, 0, 0},
       {40 << 16, 1, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, kMax, kMax},
       {1, 30 << 16, 0, 0, 0, 0, 0, 0}},
      {{20 << 16, 10 << 16, 0, 0, 0, 0, 0, 0},
       {20 << 16, (10 << 16) + 1, kMax, 0, 0, 0, 0, 0},
       {(20 << 16) + 1, 40 << 16, 0, kMax, 0, 0, kMin, 0}},
      {{-(5 << 16), 5 << 16, 0xFF0000, 0, 0, 0, 0, 0},
       {kMax, (5 << 16) + 2, 0, 0, 0, 0, 0, 0},
       {kMin, (5 << 16) + 1, 0, 0, 0, 0, 0, 0}},
      {{3 << 16, -(1 << 30), 0xF00000, 0, 0, 0, 0, 0},
       {(3 << 16) + 1, 1 << 30, 0, 0, 0, 0, 0, 0},
       {(3 << 16) + 2, 0, 0, 0, 0, 0, 0, 0}},
  };
  const uint32_t texels[4] = {0xFFFFFFFF, 0x80FF0000, 0x0000FF00, 0xFF0000FF};
  const RasterTexture texture{texels, 2, 4};
  const RasterColor tint{200, 100, 50, 240};
  for (int entry = 0; entry < kSoftRasterVariantCount; ++entry) {
    // The canvas takes the format this entry writes; another format could differ in pixel size and
    // canary.
    CanaryCanvas canary(FormatOfEntry(entry));
    const RasterBounds bounds = canary.Bounds();
    for (const auto& triangle : triangles) {
      SoftRasterVariantTable[entry](triangle, canary.Canvas().Pixels(), canary.Canvas().Pitch(), &texture, &tint,
                                    &bounds);
    }
    EXPECT_TRUE(canary.FrameIntact()) << "entry " << entry;
  }
}

}  // namespace
}  // namespace Lumo::RasterTest
