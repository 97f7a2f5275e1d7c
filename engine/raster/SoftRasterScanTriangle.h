#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/raster/RasterFixedPoint.h"
#include "engine/raster/RasterTexel.h"
#include "engine/raster/RasterTypes.h"

// The scan conversion every triangle filler shares, instantiated once per feature combination
// and pixel-rule family, so its pixel loop carries only the quantities it uses and tests no
// feature flag. A family (ArgbPixelRule, XrgbPixelRule, Rgb16PixelRule) says how a pixel of its
// format is written, mixed and added; everything else is here.

namespace Lumo {

namespace RasterScan {

// The quantities interpolated across the triangle: colour in 8.16, texture position in 16.16.
// They wrap as unsigned numbers, so a malformed triangle cannot overflow them.
struct Quantities {
  uint32_t alpha;
  uint32_t red;
  uint32_t green;
  uint32_t blue;
  uint32_t u;
  uint32_t v;
};

template <unsigned Features>
struct Traits {
  static constexpr bool kTextured = (Features & kRasterTexture) != 0;
  static constexpr bool kBlend = (Features & kRasterBlend) != 0;
  static constexpr bool kGouraud = (Features & kRasterGouraud) != 0;
  static constexpr bool kTint = (Features & kRasterTint) != 0;
  static constexpr bool kBilinear = (Features & kRasterBilinear) != 0;
};

// One pixel of a span: forms the colour C and source alpha A of the variant and hands them to
// the family. Runs on colours already folded, so tint and vertex colours never come together.
template <class Rule, unsigned Features>
inline void ShadePixel(typename Rule::Pixel* pixel, const Quantities& at, const RasterTexture& texture,
                       const RasterColor& colour) {
  using F = Traits<Features>;
  if constexpr (!F::kTextured) {
    // Above 240.0 the pixel is written, above 8.0 mixed at the integer alpha, else left.
    if (at.alpha > 0xF00000) {
      Rule::WriteShaded(pixel, at.red, at.green, at.blue);
    } else if (at.alpha > 0x80000) {
      Rule::MixShaded(pixel, at.alpha >> 16, at.red, at.green, at.blue);
    }
  } else {
    const uint32_t sample =
        F::kBilinear ? RasterTexel::Bilinear(texture, at.u, at.v) : RasterTexel::Nearest(texture, at.u, at.v);
    const uint32_t sampleAlpha = sample >> 24;
    // The blend variants skip a faint texel on its own alpha, whatever tint comes on top.
    if (F::kBlend && sampleAlpha <= 8) return;
    uint32_t shaded = sample;
    uint32_t alpha = sampleAlpha;
    if constexpr (F::kTint || F::kGouraud) {
      const uint32_t factorAlpha = F::kGouraud ? at.alpha >> 16 : static_cast<uint32_t>(colour.alpha);
      if constexpr (F::kGouraud) {
        shaded = RasterTexel::Modulate(sample, at.red >> 16, at.green >> 16, at.blue >> 16);
      } else {
        shaded = RasterTexel::Modulate(sample, colour.red, colour.green, colour.blue);
      }
      // A filtered sample carries its alpha, so the factor alpha joins its weighting.
      if constexpr (F::kBilinear) shaded = RasterTexel::Weight(shaded, factorAlpha);
      alpha = (factorAlpha * (F::kBlend ? sampleAlpha : 255)) >> 8;
    } else if constexpr (!F::kBlend) {
      Rule::Write(pixel, sample);
      return;
    }
    if (Rule::kSkipsFaintSource && alpha <= 8) return;
    if (alpha >= 240) {
      Rule::Write(pixel, shaded);
    } else if constexpr (F::kBilinear) {
      Rule::Add(pixel, shaded, alpha);
    } else {
      Rule::Mix(pixel, shaded, alpha);
    }
  }
}

// A quantity's value at the long edge and its steps per row and per column.
struct Gradient {
  int32_t perRow;
  int32_t perColumn;
};

template <unsigned Features>
struct Interpolants {
  using F = Traits<Features>;
  Gradient alpha{}, red{}, green{}, blue{}, u{}, v{};
  Quantities onLongEdge{};

  // Sets up one quantity from the three ordered vertices (the long edge runs top to bottom).
  static void Setup(int32_t RasterVertex::*field, const RasterVertex& top, const RasterVertex& middle,
                    const RasterVertex& bottom, int64_t longReciprocal, int64_t widthReciprocal, int64_t upperHeight,
                    int64_t preStep, Gradient& gradient, uint32_t& start) {
    gradient.perRow = RasterFixed::Grad(longReciprocal, static_cast<int64_t>(bottom.*field) - top.*field);
    const int64_t longAtMiddle = top.*field + RasterFixed::Mul16Wide(gradient.perRow, upperHeight);
    gradient.perColumn = RasterFixed::Grad(widthReciprocal, middle.*field - longAtMiddle);
    start = static_cast<uint32_t>(RasterFixed::Add(top.*field, RasterFixed::Mul16(gradient.perRow, preStep)));
  }

  Interpolants(const RasterVertex& top, const RasterVertex& middle, const RasterVertex& bottom, int64_t longReciprocal,
               int64_t widthReciprocal, int64_t upperHeight, int64_t preStep) {
    const auto setup = [&](int32_t RasterVertex::*field, Gradient& gradient, uint32_t& start) {
      Setup(field, top, middle, bottom, longReciprocal, widthReciprocal, upperHeight, preStep, gradient, start);
    };
    if constexpr (F::kGouraud) {
      setup(&RasterVertex::alpha, alpha, onLongEdge.alpha);
      setup(&RasterVertex::red, red, onLongEdge.red);
      setup(&RasterVertex::green, green, onLongEdge.green);
      setup(&RasterVertex::blue, blue, onLongEdge.blue);
    }
    if constexpr (F::kTextured) {
      setup(&RasterVertex::u, u, onLongEdge.u);
      setup(&RasterVertex::v, v, onLongEdge.v);
    }
  }

  void StepRow() {
    ForEachQuantity(onLongEdge,
                    [](const Gradient& gradient, uint32_t& value) { value += static_cast<uint32_t>(gradient.perRow); });
  }

  // The values at a column `offset` (16.16) away from the long edge.
  Quantities At(int64_t offset) const {
    Quantities at = onLongEdge;
    ForEachQuantity(at, [offset](const Gradient& gradient, uint32_t& value) {
      value += static_cast<uint32_t>(RasterFixed::Mul16(gradient.perColumn, offset));
    });
    if constexpr (F::kBilinear) {
      // The filter samples around texel centres: half a texel off, once per span.
      at.u -= 0x8000;
      at.v -= 0x8000;
    }
    return at;
  }

  void StepColumn(Quantities& at) const {
    ForEachQuantity(
        at, [](const Gradient& gradient, uint32_t& value) { value += static_cast<uint32_t>(gradient.perColumn); });
  }

  // Applies `apply` (gradient, value) to every quantity the filler uses.
  template <class Apply>
  void ForEachQuantity(Quantities& values, Apply apply) const {
    if constexpr (F::kGouraud) {
      apply(alpha, values.alpha);
      apply(red, values.red);
      apply(green, values.green);
      apply(blue, values.blue);
    }
    if constexpr (F::kTextured) {
      apply(u, values.u);
      apply(v, values.v);
    }
  }
};

// Scan-converts a triangle whose colours need no more folding.
template <class Rule, unsigned Features>
void Fill(const RasterVertex* vertices, void* destination, int32_t pitch, const RasterTexture& texture,
          const RasterColor& colour, const RasterBounds& bounds) {
  using RasterFixed::Add;
  using RasterFixed::Ceil;
  using RasterFixed::Grad;
  using RasterFixed::Mul16;
  using RasterFixed::Recip;
  using Pixel = typename Rule::Pixel;

  // Top, middle and bottom by y; equal ys keep their input order.
  const RasterVertex* top = &vertices[0];
  const RasterVertex* middle = &vertices[1];
  const RasterVertex* bottom = &vertices[2];
  if (top->y > middle->y) std::swap(top, middle);
  if (middle->y > bottom->y) std::swap(middle, bottom);
  if (top->y > middle->y) std::swap(top, middle);

  // Row Y is covered when top.y <= Y < bottom.y.
  const int64_t topRow = Ceil(top->y);
  const int64_t middleRow = Ceil(middle->y);
  const int64_t bottomRow = Ceil(bottom->y);
  if (topRow == bottomRow) return;

  const int64_t upperHeight = static_cast<int64_t>(middle->y) - top->y;
  const int64_t longReciprocal = Recip(static_cast<int64_t>(bottom->y) - top->y);
  const int32_t longSlope = Grad(longReciprocal, static_cast<int64_t>(bottom->x) - top->x);
  // The long edge at the middle vertex's height decides which side it is on; a middle vertex
  // on the long edge leaves the triangle without width.
  const int32_t longAtMiddle = Add(top->x, Mul16(longSlope, upperHeight));
  if (longAtMiddle == middle->x) return;
  const bool longIsLeft = longAtMiddle < middle->x;
  const int64_t widthReciprocal = Recip(static_cast<int64_t>(middle->x) - longAtMiddle);

  const int64_t preStep = (topRow << 16) - top->y;
  Interpolants<Features> interpolants(*top, *middle, *bottom, longReciprocal, widthReciprocal, upperHeight, preStep);
  int32_t longX = Add(top->x, Mul16(longSlope, preStep));

  Pixel* const origin = static_cast<Pixel*>(destination);
  const std::ptrdiff_t stride = pitch >> Rule::kPitchShift;

  const auto drawSpan = [&](int64_t row, int32_t shortX) {
    const int32_t first = RasterFixed::Snap(longIsLeft ? longX : shortX);
    const int32_t end = RasterFixed::Snap(longIsLeft ? shortX : longX);
    const int64_t count = (static_cast<int64_t>(end) - first) >> 16;
    if (count <= 0) return;
    const int64_t firstColumn = std::max<int64_t>(first >> 16, bounds.left);
    const int64_t endColumn = std::min<int64_t>((first >> 16) + count, bounds.right);
    if (endColumn <= firstColumn) return;
    Quantities at = interpolants.At((firstColumn << 16) - longX);
    Pixel* pixel = origin + row * stride + firstColumn;
    for (int64_t column = firstColumn; column < endColumn; ++column, ++pixel) {
      ShadePixel<Rule, Features>(pixel, at, texture, colour);
      interpolants.StepColumn(at);
    }
  };
  const auto drawHalf = [&](int64_t firstRow, int64_t endRow, int32_t shortX, int32_t shortSlope) {
    for (int64_t row = firstRow; row < endRow; ++row) {
      if (row >= bounds.top && row < bounds.bottom) drawSpan(row, shortX);
      longX = Add(longX, longSlope);
      shortX = Add(shortX, shortSlope);
      interpolants.StepRow();
    }
  };

  if (middleRow > topRow) {
    const int32_t slope = Grad(Recip(upperHeight), static_cast<int64_t>(middle->x) - top->x);
    drawHalf(topRow, middleRow, Add(top->x, Mul16(slope, preStep)), slope);
  }
  if (bottomRow > middleRow) {
    const int32_t slope =
        Grad(Recip(static_cast<int64_t>(bottom->y) - middle->y), static_cast<int64_t>(bottom->x) - middle->x);
    drawHalf(middleRow, bottomRow, Add(middle->x, Mul16(slope, (middleRow << 16) - middle->y)), slope);
  }
}

}  // namespace RasterScan

// The triangle filler of one family and feature combination. With both vertex colours and
// tint, the call colour is folded into copies of the three vertices once, and the triangle is
// then drawn as with vertex colours alone; the caller's records stay as they were.
template <class Rule, unsigned Features>
void SoftRasterScanTriangle(const RasterVertex* vertices, void* destination, int32_t pitch,
                            const RasterTexture* texture, const RasterColor* colour, const RasterBounds* bounds) {
  if constexpr ((Features & kRasterGouraud) && (Features & kRasterTint)) {
    RasterVertex folded[3] = {vertices[0], vertices[1], vertices[2]};
    const auto fold = [](int32_t& channel, int32_t factor) {
      channel = static_cast<int32_t>((static_cast<uint32_t>(channel) * static_cast<uint32_t>(factor)) >> 8);
    };
    for (RasterVertex& vertex : folded) {
      fold(vertex.alpha, colour->alpha);
      fold(vertex.red, colour->red);
      fold(vertex.green, colour->green);
      fold(vertex.blue, colour->blue);
    }
    RasterScan::Fill<Rule, Features & ~kRasterTint>(folded, destination, pitch, *texture, *colour, *bounds);
  } else {
    RasterScan::Fill<Rule, Features>(vertices, destination, pitch, *texture, *colour, *bounds);
  }
}

}  // namespace Lumo
