#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "RasterCanvas.h"
#include "engine/raster/SoftRasterVariantTable.h"

// Every entry of the variant table against a plain floating-point rasterizer: barycentric
// coverage and interpolation, ideal texture sampling and ideal compositing. The fixed-point
// fillers must agree within a few steps of their format on random triangles. Colours and alphas
// are drawn from ranges that stay clear of the rules' thresholds, and pixels near an edge or a
// texel boundary, where either side would be right, are not compared.

namespace Lumo::RasterTest {
namespace {

constexpr int kSize = 64;
constexpr int kTextureSize = 16;
constexpr int kTrianglesPerEntry = 12;

struct Channels {
  double alpha, red, green, blue;
};

struct Scene {
  std::array<RasterVertex, 3> corners;
  RasterColor tint;
  std::vector<uint32_t> texels;
  bool translucentTexture;
};

// A texture whose neighbouring texels differ little, so that a texel boundary crossed a hair
// early or late changes a pixel only a little.
std::vector<uint32_t> SmoothTexture(bool translucent) {
  std::vector<uint32_t> texels;
  for (uint32_t y = 0; y < kTextureSize; ++y) {
    for (uint32_t x = 0; x < kTextureSize; ++x) {
      const uint32_t alpha = translucent ? 128 + 3 * x + y : 255;
      texels.push_back(alpha << 24 | (20 + 12 * x) << 16 | (30 + 10 * y) << 8 | (220 - 6 * x - 6 * y));
    }
  }
  return texels;
}

Channels Unpack(uint32_t texel) {
  return {static_cast<double>(texel >> 24), static_cast<double>((texel >> 16) & 0xFF),
          static_cast<double>((texel >> 8) & 0xFF), static_cast<double>(texel & 0xFF)};
}

Scene RandomScene(std::mt19937& random) {
  std::uniform_real_distribution<double> position(1.0, kSize - 1.0);
  std::uniform_real_distribution<double> texel(1.0, kTextureSize - 1.0);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> translucentAlpha(128, 200);
  std::bernoulli_distribution coin(0.5);
  Scene scene;
  while (true) {
    double x[3], y[3];
    for (int k = 0; k < 3; ++k) {
      x[k] = position(random);
      y[k] = position(random);
    }
    // No slivers here: every corner at least three pixels from the opposite side.
    const double area = std::abs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]));
    bool thick = area > 80.0;
    for (int k = 0; k < 3 && thick; ++k) {
      const int a = (k + 1) % 3, b = (k + 2) % 3;
      thick = area / std::hypot(x[b] - x[a], y[b] - y[a]) >= 3.0;
    }
    if (!thick) continue;
    const bool opaqueVertices = coin(random);
    for (int k = 0; k < 3; ++k) {
      const uint32_t alpha = opaqueVertices ? 255 : translucentAlpha(random);
      const uint32_t colour = alpha << 24 | byte(random) << 16 | byte(random) << 8 | byte(random);
      scene.corners[k] = FixedVertex(x[k], y[k], colour, texel(random), texel(random));
    }
    break;
  }
  scene.tint = {coin(random) ? 255 : translucentAlpha(random), byte(random), byte(random), byte(random)};
  scene.translucentTexture = coin(random);
  scene.texels = SmoothTexture(scene.translucentTexture);
  return scene;
}

// How a destination pixel of one format reads and how far apart two values may be, in the
// format's own steps per channel (alpha, red, green, blue).
struct FormatModel {
  int format;
  std::array<double, 4> scale;  // channel steps per 8-bit unit
  double tolerance;             // in channel steps

  Channels Decode(uint32_t pixel) const {
    switch (format) {
      case kRasterFormatRgb565:
        return {0, static_cast<double>(pixel >> 11), static_cast<double>((pixel >> 5) & 0x3F),
                static_cast<double>(pixel & 0x1F)};
      case kRasterFormatRgb555:
        return {0, static_cast<double>((pixel >> 10) & 0x1F), static_cast<double>((pixel >> 5) & 0x1F),
                static_cast<double>(pixel & 0x1F)};
      default:
        return Unpack(pixel);
    }
  }
};

// The tolerances cover the truncations each format makes by design: source terms cut to whole steps
// before they are divided by the new coverage (with alpha), each term of a mix truncated on its
// own (opaque 32-bit), and the destination scaled by a five-bit factor (16-bit).
FormatModel ModelOf(int entry) {
  switch (entry / 32) {
    case 0:
      return {kRasterFormatArgb8888, {1, 1, 1, 1}, 8};
    case 1:
      return {kRasterFormatXrgb888, {0, 1, 1, 1}, 5};
    case 2:
      return {kRasterFormatRgb565, {0, 1.0 / 8, 1.0 / 4, 1.0 / 8}, 4.5};
    default:
      return {kRasterFormatRgb555, {0, 1.0 / 8, 1.0 / 8, 1.0 / 8}, 3.5};
  }
}

// The bits outside a format's colour that every written pixel has: 0xFF on top of an opaque
// 32-bit pixel, bit 15 cleared in 5-5-5.
bool KeepsItsSpareBits(int format, uint32_t pixel) {
  if (format == kRasterFormatXrgb888) return (pixel >> 24) == 0xFF;
  if (format == kRasterFormatRgb555) return (pixel & 0x8000) == 0;
  return true;
}

// The floating-point rasterizer for one table entry.
class ReferenceRasterizer {
 public:
  ReferenceRasterizer(int entry, const Scene& scene) : entry_(entry), model_(ModelOf(entry)), scene_(scene) {
    const unsigned features = entry % 32;
    textured_ = (features & kRasterTexture) != 0;
    blend_ = textured_ && (features & kRasterBlend) != 0;
    bilinear_ = textured_ && (features & kRasterBilinear) != 0;
    gouraud_ = (features & kRasterGouraud) != 0;
    tint_ = (features & kRasterTint) != 0;
    draws_ = textured_ || gouraud_;
    for (int k = 0; k < 3; ++k) {
      const RasterVertex& corner = scene.corners[k];
      x_[k] = corner.x / 65536.0;
      y_[k] = corner.y / 65536.0;
    }
  }

  // Whether the pixel's integer point is clearly inside (true), clearly outside (false), or
  // too close to an edge to tell.
  std::optional<bool> Covers(int px, int py) const {
    const double area = (x_[1] - x_[0]) * (y_[2] - y_[0]) - (x_[2] - x_[0]) * (y_[1] - y_[0]);
    double nearest = 1e9;
    for (int k = 0; k < 3; ++k) {
      const int a = (k + 1) % 3, b = (k + 2) % 3;
      const double edge = ((x_[b] - x_[a]) * (py - y_[a]) - (y_[b] - y_[a]) * (px - x_[a])) / area;
      nearest = std::min(nearest, edge * std::abs(area) / std::hypot(x_[b] - x_[a], y_[b] - y_[a]));
    }
    if (std::abs(nearest) < 0.01) return std::nullopt;
    return nearest > 0 && draws_;
  }

  // The expected pixel in channel steps, or no value when the pixel must stay as it was;
  // nullopt in `comparable` when a texel boundary is too close to tell.
  std::optional<Channels> Expected(int px, int py, uint32_t destination, bool& comparable) const {
    comparable = true;
    const std::array<double, 3> weights = Barycentric(px, py);
    const auto at = [&](int32_t RasterVertex::*field, double unit) {
      double value = 0;
      for (int k = 0; k < 3; ++k) value += weights[k] * (scene_.corners[k].*field / unit);
      return value;
    };
    Channels shade{at(&RasterVertex::alpha, 65536), at(&RasterVertex::red, 65536), at(&RasterVertex::green, 65536),
                   at(&RasterVertex::blue, 65536)};
    if (gouraud_ && tint_) {
      shade = {shade.alpha * scene_.tint.alpha / 256, shade.red * scene_.tint.red / 256,
               shade.green * scene_.tint.green / 256, shade.blue * scene_.tint.blue / 256};
    }
    const Channels old = model_.Decode(destination);
    if (!textured_) {
      if (shade.alpha > 240) return Opaque(shade);
      if (shade.alpha > 8) return Mix(old, shade, shade.alpha, false);
      return std::nullopt;
    }
    const double u = at(&RasterVertex::u, 65536), v = at(&RasterVertex::v, 65536);
    Channels sample;
    if (bilinear_) {
      sample = Filtered(u - 0.5, v - 0.5);
    } else {
      const double edgeDistance = std::min({u - std::floor(u), std::ceil(u) - u, v - std::floor(v), std::ceil(v) - v});
      comparable = edgeDistance > 0.002;
      sample = Unpack(scene_.texels[static_cast<int>(v) * kTextureSize + static_cast<int>(u)]);
    }
    if (blend_ && sample.alpha <= 8) return std::nullopt;
    Channels colour = sample;
    double alpha = sample.alpha;
    if (gouraud_ || tint_) {
      const Channels factor = gouraud_ ? shade
                                       : Channels{static_cast<double>(scene_.tint.alpha), double(scene_.tint.red),
                                                  double(scene_.tint.green), double(scene_.tint.blue)};
      const double carried = bilinear_ ? factor.alpha / 256 : 1.0;
      colour = {0, sample.red * factor.red / 256 * carried, sample.green * factor.green / 256 * carried,
                sample.blue * factor.blue / 256 * carried};
      alpha = factor.alpha * (blend_ ? sample.alpha : 255) / 256;
    } else if (!blend_) {
      return Opaque(sample);
    }
    if (model_.format == kRasterFormatArgb8888 && alpha <= 8) return std::nullopt;
    if (alpha >= 240) return Opaque(colour);
    return Mix(old, colour, alpha, bilinear_);
  }

  const FormatModel& Model() const { return model_; }

 private:
  std::array<double, 3> Barycentric(double px, double py) const {
    const double area = (x_[1] - x_[0]) * (y_[2] - y_[0]) - (x_[2] - x_[0]) * (y_[1] - y_[0]);
    const double w1 = ((px - x_[0]) * (y_[2] - y_[0]) - (x_[2] - x_[0]) * (py - y_[0])) / area;
    const double w2 = ((x_[1] - x_[0]) * (py - y_[0]) - (px - x_[0]) * (y_[1] - y_[0])) / area;
    return {1 - w1 - w2, w1, w2};
  }

  // The premultiplied bilinear sample: channels weighted by position and alpha, over 256.
  Channels Filtered(double x, double y) const {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    Channels sum{0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const int tx = x0 + (k & 1), ty = y0 + (k >> 1);
      const double weight = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
      const Channels texel = Unpack(scene_.texels[ty * kTextureSize + tx]);
      const double covered = weight * texel.alpha;
      sum = {sum.alpha + covered, sum.red + covered * texel.red / 256, sum.green + covered * texel.green / 256,
             sum.blue + covered * texel.blue / 256};
    }
    return sum;
  }

  Channels Opaque(const Channels& colour) const {
    return {255 * model_.scale[0], colour.red * model_.scale[1], colour.green * model_.scale[2],
            colour.blue * model_.scale[3]};
  }

  // Source over destination at `alpha` (0..256); a carried colour already holds its alpha.
  Channels Mix(const Channels& old, const Channels& colour, double alpha, bool carried) const {
    const double source = alpha / 256;
    const auto sourceTerm = [&](double channel) { return carried ? channel : channel * source; };
    if (model_.format == kRasterFormatArgb8888) {
      const double below = old.alpha / 256;
      const double coverage = source + below * (1 - source);
      const auto channel = [&](double before, double value) {
        return (before * below * (1 - source) + sourceTerm(value)) / coverage;
      };
      return {coverage * 256 - 1, channel(old.red, colour.red), channel(old.green, colour.green),
              channel(old.blue, colour.blue)};
    }
    const auto channel = [&](int index, double before, double value) {
      return before * (1 - source) + sourceTerm(value) * model_.scale[index];
    };
    return {255 * model_.scale[0], channel(1, old.red, colour.red), channel(2, old.green, colour.green),
            channel(3, old.blue, colour.blue)};
  }

  int entry_;
  FormatModel model_;
  const Scene& scene_;
  bool textured_, blend_, bilinear_, gouraud_, tint_, draws_;
  double x_[3], y_[3];
};

class SoftRasterReferenceTest : public ::testing::TestWithParam<int> {};

TEST_P(SoftRasterReferenceTest, AgreesWithTheFloatingPointRasterizer) {
  const int entry = GetParam();
  std::mt19937 random(1000 + entry);
  std::uniform_int_distribution<uint32_t> anyPixel;
  int compared = 0;
  for (int triangle = 0; triangle < kTrianglesPerEntry; ++triangle) {
    const Scene scene = RandomScene(random);
    const ReferenceRasterizer reference(entry, scene);
    RasterCanvas canvas(reference.Model().format, kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) canvas.Set(x, y, anyPixel(random));
    }
    RasterCanvas before(reference.Model().format, kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) before.Set(x, y, canvas.Get(x, y));
    }
    const RasterTexture texture{scene.texels.data(), kTextureSize, kTextureSize * kTextureSize};
    const RasterBounds bounds = WholeBounds(canvas);
    SoftRasterVariantTable[entry](scene.corners.data(), canvas.Pixels(), canvas.Pitch(), &texture, &scene.tint,
                                  &bounds);

    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const std::optional<bool> covered = reference.Covers(x, y);
        if (!covered) continue;
        const uint32_t old = before.Get(x, y), now = canvas.Get(x, y);
        if (!*covered) {
          ASSERT_EQ(now, old) << "outside pixel " << x << "," << y << " of triangle " << triangle;
          continue;
        }
        bool comparable = true;
        const std::optional<Channels> expected = reference.Expected(x, y, old, comparable);
        if (!comparable) continue;
        ++compared;
        if (!expected) {
          ASSERT_EQ(now, old) << "pixel " << x << "," << y << " of triangle " << triangle << " should stay";
          continue;
        }
        ASSERT_TRUE(KeepsItsSpareBits(reference.Model().format, now)) << std::hex << now;
        const Channels got = reference.Model().Decode(now);
        const double tolerance = reference.Model().tolerance;
        const double want[4] = {expected->alpha, expected->red, expected->green, expected->blue};
        const double have[4] = {got.alpha, got.red, got.green, got.blue};
        for (int channel = 0; channel < 4; ++channel) {
          if (reference.Model().scale[channel] == 0) continue;
          ASSERT_NEAR(have[channel], want[channel], tolerance)
              << "channel " << channel << " at " << x << "," << y << " of triangle " << triangle << std::hex
              << " pixel 0x" << now << " over 0x" << old;
        }
      }
    }
  }
  const bool draws = (entry % 32) >= 16 || ((entry % 32) & kRasterGouraud) != 0;
  if (draws) {
    EXPECT_GT(compared, 2000);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, SoftRasterReferenceTest, ::testing::Range(0, kSoftRasterVariantCount));

}  // namespace
}  // namespace Lumo::RasterTest
