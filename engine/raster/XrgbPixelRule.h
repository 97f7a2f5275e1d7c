#pragma once

#include <cstdint>

#include "engine/raster/RasterTexel.h"

// Pixel rules of an opaque 32-bit destination (0x888): the top byte is not colour, is never
// read and is written as 0xFF. Translucent pixels mix linearly: source times A plus destination
// times 255 - A, each shifted right by 8 and truncated, so a channel sum never passes 254 and
// the two terms add as whole words.

namespace Lumo {

struct XrgbPixelRule {
  using Pixel = uint32_t;
  static constexpr int kPitchShift = 2;
  // Textured pixels with a small A still mix here; only the blend variants skip faint texels.
  static constexpr bool kSkipsFaintSource = false;

  // The destination's channels times 255 - A (not 256 - A), shifted right by 8.
  static uint32_t Scaled(uint32_t destination, uint32_t alpha) { return RasterTexel::Weight(destination, 255 - alpha); }

  // Interpolated 8.16 channels, written opaque: the low byte of each integer part.
  static void WriteShaded(Pixel* pixel, uint32_t red, uint32_t green, uint32_t blue) {
    *pixel = 0xFF000000 | (((red >> 16) & 0xFF) << 16) | (((green >> 16) & 0xFF) << 8) | ((blue >> 16) & 0xFF);
  }
  // Interpolated 8.16 channels mixed at A; only their integer parts take part.
  static void MixShaded(Pixel* pixel, uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    const uint32_t colour = (red >> 16) << 16 | (green >> 16) << 8 | (blue >> 16);
    *pixel = 0xFF000000 | (Scaled(*pixel, alpha) + RasterTexel::Weight(colour, alpha));
  }

  static void Write(Pixel* pixel, uint32_t colour) { *pixel = 0xFF000000 | colour; }
  // A colour that does not carry its alpha yet, weighted by A.
  static void Mix(Pixel* pixel, uint32_t colour, uint32_t alpha) {
    *pixel = 0xFF000000 | (Scaled(*pixel, alpha) + RasterTexel::Weight(colour, alpha));
  }
  // A colour that already carries its alpha (filtered samples).
  static void Add(Pixel* pixel, uint32_t colour, uint32_t alpha) {
    *pixel = 0xFF000000 | (Scaled(*pixel, alpha) + (colour & 0xFFFFFF));
  }
};

}  // namespace Lumo
