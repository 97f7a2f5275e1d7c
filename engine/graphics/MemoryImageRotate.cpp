// Rotated drawing onto a memory image with bilinear sampling in 16.16 fixed point; sub-pixel
// placement is the same draw at angle 0.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/SourcePixels.h"

namespace Lumo {

namespace {

// The coverage a (0..255) and the three colour values a sample contributes.
struct Sample {
  uint32_t coverage;
  uint32_t value[3];  // red, green, blue
};

// The four texels of a 2 x 2 block weighed by their position and their own alpha, so that
// transparent texels contribute nothing. The fraction's lowest bit is forced to 1: no weight
// is ever 0 or 65536, with no special case for exact pixel positions.
struct Weights {
  uint32_t w[4];
  uint32_t c[3];  // premultiplied channel sums
};

template <class Fetch>
Weights WeighBlock(const Fetch& fetch, size_t topLeft, size_t rowPitch, int64_t u, int64_t v,
                   bool weighByColourAlpha, uint32_t colourAlpha) {
  const uint32_t fu = static_cast<uint32_t>((u & 0xFFFE) + 1);
  const uint32_t fv = static_cast<uint32_t>((v & 0xFFFE) + 1);
  const uint32_t g[4] = {((65536 - fu) * (65536 - fv)) >> 16, (fu * (65536 - fv)) >> 16,
                         ((65536 - fu) * fv) >> 16, (fu * fv) >> 16};
  const uint32_t p[4] = {fetch(topLeft), fetch(topLeft + 1), fetch(topLeft + rowPitch),
                         fetch(topLeft + rowPitch + 1)};
  Weights result{};
  for (int i = 0; i < 4; ++i) {
    uint32_t w = (g[i] * (p[i] >> 24)) >> 16;
    if (weighByColourAlpha) w = (w * colourAlpha) >> 8;
    result.w[i] = w;
    for (int ch = 0; ch < 3; ++ch) result.c[ch] += PixelBlend::Channel(p[i], ch) * w;
  }
  return result;
}

uint32_t CoverageOf(const Weights& weights) {
  return weights.w[0] + weights.w[1] + weights.w[2] + weights.w[3];
}

// Over-compositing of a premultiplied sample onto a non-premultiplied destination with its
// own alpha, returning non-premultiplied colour.
uint32_t WriteOver(const Sample& sample, uint32_t d) {
  const uint32_t a = sample.coverage;
  if (a == 0) return d;
  if (a > 250) return PixelBlend::Pack(255, sample.value[0], sample.value[1], sample.value[2]);
  const uint32_t dA = d >> 24;
  const uint32_t q = 256 - (((256 - dA) * (256 - a)) >> 8);
  const auto channel = [&](int i) {
    return ((((PixelBlend::Channel(d, i) * dA) >> 8) * (256 - a) + sample.value[i] * 256) / q) & 0xFF;
  };
  return PixelBlend::Pack(q - 1, channel(0), channel(1), channel(2));
}

uint32_t WriteAdd(const Sample& sample, uint32_t d) {
  if (sample.coverage == 0) return d;
  return PixelBlend::AddChannels(d, [&](int i) { return sample.value[i]; });
}

// Narrows the span first..last of one row to the indices whose 2 x 2 blocks lie inside the
// source along one axis; false when the row has nothing to draw on that axis.
bool NarrowSpan(int64_t start, int64_t step, int64_t size, bool isV, int64_t& first, int64_t& last) {
  const int64_t limit = size * 65536;
  if (step < 0) {
    if (start < 0) return false;
    first = std::max(first, (limit - start - 0x27FFF) / step);
    last = std::min(last, isV ? -(start / step) : (0x7FFF - start) / step);
  } else if (step > 0) {
    if ((start >> 16) >= size - 1) return false;
    first = std::max(first, (0x10000 - start) / step);
    last = std::min(last, (limit - start - 0x17FFF) / step);
  } else if (start < 0 || start >= limit - 0x10000) {
    return false;
  }
  return true;
}

}  // namespace

bool MemoryImage::RotatedBounds(float x, float y, const IntRect& sourceRect, const IntRect& clip,
                                double angle, RealRect& bounds, float centreX, float centreY) {
  const auto c = static_cast<float>(std::cos(angle));
  const auto s = static_cast<float>(std::sin(angle));
  const auto w = static_cast<float>(sourceRect.width);
  const auto h = static_cast<float>(sourceRect.height);
  const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  float minX = 10000000.0f, minY = 10000000.0f, maxX = -10000000.0f, maxY = -10000000.0f;
  for (const auto& corner : corners) {
    const float dx = corner[0] - centreX;
    const float dy = corner[1] - centreY;
    const float px = x + centreX + c * dx + s * dy;
    const float py = y + centreY - s * dx + c * dy;
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  const RealRect box = RealRect(minX, minY, maxX - minX, maxY - minY)
                           .Overlap(RealRect(clip.x, clip.y, clip.width, clip.height));
  if (box.width <= 0 || box.height <= 0) return false;
  bounds = box;
  return true;
}

void MemoryImage::BlitImageRotated(Image& source, float x, float y, const IntRect& sourceRect,
                                   const IntRect& clip, const RgbaColor& colour, int mode,
                                   double angle, float centreX, float centreY) {
  source.MarkDrawn();
  RealRect bounds;
  if (!RotatedBounds(x, y, sourceRect, clip, angle, bounds, centreX, centreY)) return;
  auto* memorySource = dynamic_cast<MemoryImage*>(&source);
  if (!memorySource) return;

  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const auto du = static_cast<int64_t>(c * 65536);
  const auto dv = static_cast<int64_t>(s * 65536);
  const int x0 = static_cast<int>(bounds.x);
  const int y0 = static_cast<int>(bounds.y);
  const auto lastIndex = static_cast<int64_t>(bounds.width - 1);
  uint32_t* pixels = AccessPixels();
  const size_t width = PixelWidth();
  const size_t sourcePitch = memorySource->PixelWidth();
  const size_t sourceOrigin = static_cast<size_t>(sourceRect.y) * sourcePitch + sourceRect.x;
  const bool white = colour == kOpaqueWhite;
  const bool additive = mode != kBlendNormal;

  WithSourcePixels(*memorySource, [&](const auto& fetch) {
    const auto sample = [&](int64_t u, int64_t v) {
      const size_t topLeft = sourceOrigin + static_cast<size_t>(v >> 16) * sourcePitch +
                             static_cast<size_t>(u >> 16);
      // Only a tinted normal draw weighs the texels by the colour's alpha as well.
      const Weights weights = WeighBlock(fetch, topLeft, sourcePitch, u, v, !additive && !white,
                                         static_cast<uint32_t>(colour.alpha));
      Sample result{CoverageOf(weights), {}};
      for (int ch = 0; ch < 3; ++ch) {
        const uint32_t sum = weights.c[ch];
        const auto tint = static_cast<uint32_t>(ch == 0 ? colour.red : ch == 1 ? colour.green : colour.blue);
        if (white) {
          result.value[ch] = sum >> 8;
        } else if (!additive) {
          result.value[ch] = ch == 0 ? (sum * (tint + 1)) >> 16 : ((sum >> 8) * (tint + 1)) >> 8;
        } else {
          const uint32_t factor = tint * static_cast<uint32_t>(colour.alpha) / 255;
          result.value[ch] = ch == 0 ? ((sum >> 8) * factor) >> 8 : (sum * factor) >> 16;
        }
      }
      return result;
    };
    for (int r = 0; r < bounds.height; ++r) {
      const int row = y0 + r;
      const double ax = static_cast<double>(x0) - centreX - x;
      const double ay = static_cast<double>(row) - centreY - y;
      const auto u0 = static_cast<int64_t>((centreX + c * ax - s * ay) * 65536);
      const auto v0 = static_cast<int64_t>((centreY + s * ax + c * ay) * 65536);
      int64_t first = 0;
      int64_t last = lastIndex;
      if (!NarrowSpan(u0, du, sourceRect.width, false, first, last)) continue;
      if (!NarrowSpan(v0, dv, sourceRect.height, true, first, last)) continue;
      uint32_t* out = pixels + row * width + x0;
      for (int64_t i = first; i <= last; ++i) {
        const Sample result = sample(u0 + i * du, v0 + i * dv);
        out[i] = additive ? WriteAdd(result, out[i]) : WriteOver(result, out[i]);
      }
    }
  });
  MarkPixelsChanged();
}

}  // namespace Lumo
