#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/graphics/IntRect.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/RealRect.h"

// The geometry and sampling of rotated drawing, shared by memory images and surfaces: source
// positions in 16.16 fixed point relative to the source rectangle, spans clipped once per row
// so that every 2 x 2 block read lies inside the source, and bilinear weights that weigh each
// texel by its own alpha.
namespace Lumo::RotatedSampling {

// The four weights of a 2 x 2 block and the premultiplied channel sums (red, green, blue).
struct Weights {
  uint32_t w[4];
  uint32_t c[3];
  uint32_t Coverage() const { return w[0] + w[1] + w[2] + w[3]; }
};

// The fraction's lowest bit is forced to 1: no weight is ever 0 or 65536, with no special
// case for exact pixel positions. With weighByColourAlpha each weight is scaled by it too.
template <class Fetch>
Weights WeighBlock(const Fetch& fetch, size_t topLeft, size_t rowPitch, int64_t u, int64_t v, bool weighByColourAlpha,
                   uint32_t colourAlpha) {
  const uint32_t fu = static_cast<uint32_t>((u & 0xFFFE) + 1);
  const uint32_t fv = static_cast<uint32_t>((v & 0xFFFE) + 1);
  const uint32_t g[4] = {((65536 - fu) * (65536 - fv)) >> 16, (fu * (65536 - fv)) >> 16, ((65536 - fu) * fv) >> 16,
                         (fu * fv) >> 16};
  const uint32_t p[4] = {fetch(topLeft), fetch(topLeft + 1), fetch(topLeft + rowPitch), fetch(topLeft + rowPitch + 1)};
  Weights result{};
  for (int i = 0; i < 4; ++i) {
    uint32_t w = (g[i] * (p[i] >> 24)) >> 16;
    if (weighByColourAlpha) w = (w * colourAlpha) >> 8;
    result.w[i] = w;
    for (int ch = 0; ch < 3; ++ch) result.c[ch] += PixelBlend::Channel(p[i], ch) * w;
  }
  return result;
}

// Narrows the span first..last of one row to the indices whose 2 x 2 blocks lie inside the
// source along one axis; false when the row has nothing to draw on that axis.
inline bool NarrowSpan(int64_t start, int64_t step, int64_t size, bool isV, int64_t& first, int64_t& last) {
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

// One destination row's share of a rotated draw: pixel index i (first .. last) is column
// x0 + i of row y and samples the source at (u0 + i·du, v0 + i·dv).
struct Span {
  int y;
  int x0;
  int64_t first;
  int64_t last;
  int64_t u0;
  int64_t v0;
};

struct Steps {
  int64_t du;
  int64_t dv;
};

inline Steps StepsOf(double angle) {
  return {static_cast<int64_t>(std::cos(angle) * 65536), static_cast<int64_t>(std::sin(angle) * 65536)};
}

// Calls draw(span) for every row of the bounds that has pixels to sample.
template <class Draw>
void ForEachSpan(const RealRect& bounds, float x, float y, const IntRect& sourceRect, double angle, float centreX,
                 float centreY, Draw draw) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const Steps steps = StepsOf(angle);
  const int x0 = static_cast<int>(bounds.x);
  const int y0 = static_cast<int>(bounds.y);
  const auto lastIndex = static_cast<int64_t>(bounds.width - 1);
  for (int r = 0; r < bounds.height; ++r) {
    const int row = y0 + r;
    const double ax = static_cast<double>(x0) - centreX - x;
    const double ay = static_cast<double>(row) - centreY - y;
    const auto u0 = static_cast<int64_t>((centreX + c * ax - s * ay) * 65536);
    const auto v0 = static_cast<int64_t>((centreY + s * ax + c * ay) * 65536);
    int64_t first = 0;
    int64_t last = lastIndex;
    if (!NarrowSpan(u0, steps.du, sourceRect.width, false, first, last)) continue;
    if (!NarrowSpan(v0, steps.dv, sourceRect.height, true, first, last)) continue;
    if (first <= last) draw(Span{row, x0, first, last, u0, v0});
  }
}

}  // namespace Lumo::RotatedSampling
