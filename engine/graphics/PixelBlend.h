#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/graphics/RgbaColor.h"

// The per-pixel arithmetic of the software blitters: non-premultiplied ARGB, integer only,
// divisions rounding down. "RB-packed" work computes red and blue together in one word masked
// with 0x00FF00FF, so red keeps the carry of the whole product while blue is rounded per term.
// Each blend takes a source and a destination pixel and returns the new destination pixel;
// a pixel that is skipped comes back unchanged.
namespace Lumo::PixelBlend {

inline uint32_t Alpha(uint32_t p) { return p >> 24; }
inline uint32_t Red(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t Blue(uint32_t p) { return p & 0xFF; }
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Mixes s and d with the source weight w (0..256): RB-packed red and blue, green exact.
inline uint32_t MixColour(uint32_t s, uint32_t d, uint32_t w) {
  const uint32_t rb = ((((d & 0xFF00FF) * (256 - w)) >> 8) + (((s & 0xFF00FF) * w) >> 8)) & 0xFF00FF;
  const uint32_t g = (w * Green(s) + (256 - w) * Green(d)) >> 8;
  return rb | (g << 8);
}

// Source over a destination known to be opaque: the result is opaque.
inline uint32_t OverOpaque(uint32_t s, uint32_t d) {
  const uint32_t a = Alpha(s);
  if (a == 0) return d;
  if (a == 255) return s;
  return 0xFF000000u | MixColour(s, d, a);
}

// The alpha of s over d, and the weight (0..255) of the source colour in the result.
struct Coverage {
  uint32_t alpha;
  uint32_t weight;
};
inline Coverage Combine(uint32_t sourceAlpha, uint32_t destinationAlpha) {
  const uint32_t outA = destinationAlpha + (255 - destinationAlpha) * sourceAlpha / 255;
  return {outA, sourceAlpha * 255 / outA};
}

// Untinted source over a destination with its own alpha.
inline uint32_t OverWhite(uint32_t s, uint32_t d) {
  const uint32_t sA = Alpha(s);
  if (sA == 0) return d;
  const Coverage c = Combine(sA, Alpha(d));
  return (c.alpha << 24) | MixColour(s, d, c.weight);
}

// Source tinted by a grey level g with alpha cA, over a destination with its own alpha.
struct OverGrey {
  uint32_t grey;
  uint32_t colourAlpha;
  uint32_t operator()(uint32_t s, uint32_t d) const {
    const uint32_t m = colourAlpha * Alpha(s) / 255;
    if (m == 0) return d;
    const Coverage c = Combine(m, Alpha(d));
    const uint32_t k = c.weight;
    const uint32_t tinted = (((s & 0xFF00FF) * grey) >> 8) & 0xFF00FF;
    const uint32_t rb = (((tinted * k) >> 8) + (((d & 0xFF00FF) * (256 - k)) >> 8)) & 0xFF00FF;
    const uint32_t g = ((Green(s) * k * grey) / 256 + (256 - k) * Green(d)) / 256;
    return (c.alpha << 24) | rb | (g << 8);
  }
};

// Source tinted by any other colour, over a destination with its own alpha.
struct OverTinted {
  RgbaColor colour;
  uint32_t operator()(uint32_t s, uint32_t d) const {
    const uint32_t m = static_cast<uint32_t>(colour.alpha) * Alpha(s) / 255;
    if (m == 0) return d;
    const Coverage c = Combine(m, Alpha(d));
    const uint32_t k = c.weight;
    const auto cR = static_cast<uint32_t>(colour.red);
    const auto cG = static_cast<uint32_t>(colour.green);
    const auto cB = static_cast<uint32_t>(colour.blue);
    const uint32_t r = (k * Red(s) * cR + 256 * (256 - k) * Red(d)) / 65536;
    const uint32_t g = ((k * Green(s) * cG) / 256 + (256 - k) * Green(d)) / 256;
    const uint32_t b = (k * Blue(s) * cB) / 65536 + ((256 - k) * Blue(d)) / 256;
    return Pack(c.alpha, r, g, b);
  }
};

inline uint32_t Saturate(uint32_t value) { return std::min<uint32_t>(value, 255); }

// Additive: the destination's alpha is kept and every channel sum saturates at 255.
template <class Share>
uint32_t AddChannels(uint32_t d, Share share) {
  return (d & 0xFF000000u) | (Saturate(Red(d) + share(0)) << 16) | (Saturate(Green(d) + share(1)) << 8) |
         Saturate(Blue(d) + share(2));
}

inline uint32_t Channel(uint32_t p, int index) { return (p >> (16 - 8 * index)) & 0xFF; }

inline uint32_t AddWhiteWithAlpha(uint32_t s, uint32_t d) {
  const uint32_t sA = Alpha(s);
  return AddChannels(d, [&](int i) { return Channel(s, i) * sA / 256; });
}

// The source alpha is not looked at: the colour of clear pixels is added too.
inline uint32_t AddWhiteOpaque(uint32_t s, uint32_t d) {
  return AddChannels(d, [&](int i) { return Channel(s, i); });
}

// The colour's channels weighed by its alpha.
struct AddFactors {
  uint32_t k[3];
  explicit AddFactors(const RgbaColor& colour)
      : k{static_cast<uint32_t>(colour.red * colour.alpha / 255),
          static_cast<uint32_t>(colour.green * colour.alpha / 255),
          static_cast<uint32_t>(colour.blue * colour.alpha / 255)} {}
};

struct AddTintedWithAlpha {
  AddFactors factors;
  uint32_t operator()(uint32_t s, uint32_t d) const {
    const uint32_t sA = Alpha(s);
    const uint32_t* k = factors.k;
    return (d & 0xFF000000u) | (Saturate(Red(d) + k[0] * Red(s) * sA / 65536) << 16) |
           (Saturate(Green(d) + k[1] * Green(s) * sA / 65536) << 8) |
           Saturate(Blue(d) + sA * (k[2] * Blue(s) / 256) / 256);
  }
};

struct AddTintedOpaque {
  AddFactors factors;
  uint32_t operator()(uint32_t s, uint32_t d) const {
    return AddChannels(d, [&](int i) { return factors.k[i] * Channel(s, i) / 256; });
  }
};

}  // namespace Lumo::PixelBlend

namespace Lumo::PixelBlend {

// A colour drawn over a destination pixel with a coverage of 0..255 (the colour's own alpha
// for fills): the fills, the anti-aliased line and the coverage spans share it.
inline uint32_t CoverWithColour(uint32_t d, const RgbaColor& colour, uint32_t coverage) {
  const uint32_t outA = Alpha(d) + (255 - Alpha(d)) * coverage / 255;
  if (outA == 0) return d;
  const uint32_t k = coverage * 255 / outA;
  const auto mix = [&](int channel, uint32_t dc) {
    return (static_cast<uint32_t>(channel) * k + dc * (256 - k)) / 256;
  };
  return Pack(outA, mix(colour.red, Red(d)), mix(colour.green, Green(d)), mix(colour.blue, Blue(d)));
}

// A premultiplied native pixel (alpha in bits 24-31, each colour channel at most the alpha)
// over a 32-bit surface pixel with 8-bit channels; the surface's own top byte is not read.
// Source over: the source plus each destination channel weighed by what the alpha leaves. An
// opaque source comes out as itself.
inline uint32_t NativeOver(uint32_t n, uint32_t d) {
  const uint32_t rest = 256 - (n >> 24);
  return n + ((((d & 0xFF00FF) * rest) >> 8) & 0xFF00FF) + ((((d & 0xFF00) * rest) >> 8) & 0xFF00);
}

// Source over, tinted by a grey level: every channel is destination × (256 − tint alpha ×
// source alpha / 255) plus source × the level weighed by the tint alpha, divided by 256; the
// top byte comes out clear. At full tint alpha an opaque source leaves nothing of the
// destination.
struct NativeGreyOver {
  uint32_t level;  // the grey level weighed by the tint alpha
  uint32_t colourAlpha;
  // The destination's weight under a source pixel of alpha a.
  uint32_t Rest(uint32_t a) const { return a == 255 && colourAlpha == 255 ? 0 : 256 - colourAlpha * a / 255; }
  uint32_t operator()(uint32_t n, uint32_t d) const {
    const uint32_t rest = Rest(n >> 24);
    return ((((d & 0xFF00) * rest + (n & 0xFF00) * level) >> 8) & 0xFF00) |
           ((((d & 0xFF00FF) * rest + (n & 0xFF00FF) * level) >> 8) & 0xFF00FF);
  }
};

}  // namespace Lumo::PixelBlend
