#pragma once

#include <cstdint>

#include "engine/raster/XrgbPixelRule.h"

// Pixel rules of a 32-bit destination whose alpha belongs to the image (0x8888 and every
// unknown code). A translucent pixel is composited over the destination with the destination's
// own alpha taken into account: the written alpha grows toward opaque and the colour is divided
// by the new coverage. A source alpha of 8 or less leaves the pixel as it was.

namespace Lumo {

// Opaque pixels are written as on an opaque 32-bit destination; only the mixing differs.
struct ArgbPixelRule : XrgbPixelRule {
  static constexpr bool kSkipsFaintSource = true;

  // Composites at A (8..240) given the three source terms S, already scaled by 256.
  static void Composite(Pixel* pixel, uint32_t alpha, uint32_t redTerm, uint32_t greenTerm, uint32_t blueTerm) {
    const uint32_t destination = *pixel;
    const uint32_t destinationAlpha = destination >> 24;
    const uint32_t uncovered = 256 - alpha;
    const uint32_t coverage = 256 - (((256 - destinationAlpha) * uncovered) >> 8);
    const auto channel = [&](uint32_t value, uint32_t term) {
      return ((((value & 0xFF) * destinationAlpha) >> 8) * uncovered + term) / coverage & 0xFF;
    };
    *pixel = (coverage - 1) << 24 | channel(destination >> 16, redTerm) << 16 |
             channel(destination >> 8, greenTerm) << 8 | channel(destination, blueTerm);
  }

  // The source terms keep some of the interpolated fraction: blue its integer part, green its
  // 8.8 value and red its full 8.16 value, as their products fall in their own bit positions.
  static void MixShaded(Pixel* pixel, uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    Composite(pixel, alpha, ((red * alpha) >> 24) << 8, (((green >> 8) * alpha) >> 16) << 8,
              (((blue >> 16) * alpha) >> 8) << 8);
  }

  static void Mix(Pixel* pixel, uint32_t colour, uint32_t alpha) {
    Composite(pixel, alpha, ((((colour >> 16) & 0xFF) * alpha) >> 8) << 8, ((((colour >> 8) & 0xFF) * alpha) >> 8) << 8,
              (((colour & 0xFF) * alpha) >> 8) << 8);
  }
  static void Add(Pixel* pixel, uint32_t colour, uint32_t alpha) {
    Composite(pixel, alpha, ((colour >> 16) & 0xFF) << 8, ((colour >> 8) & 0xFF) << 8, (colour & 0xFF) << 8);
  }
};

}  // namespace Lumo
