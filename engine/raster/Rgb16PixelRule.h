#pragma once

#include <cstdint>

#include "engine/raster/RasterTexel.h"

// Pixel rules shared by the two 16-bit destinations, which differ only in where their fields
// lie. Every colour is cut to the top bits of each channel by truncation, never rounded, and a
// translucent pixel is mixed straight into the packed word: its fields are scaled in place by
// a five-bit factor, without being widened to eight bits, so no field sum ever carries.

namespace Lumo {

template <uint32_t RedMask, int RedShift, uint32_t GreenMask, int GreenShift>
struct Rgb16PixelRule {
  using Pixel = uint16_t;
  static constexpr int kPitchShift = 1;
  static constexpr bool kSkipsFaintSource = false;
  static constexpr uint32_t kBlueMask = 0x1F;

  // A working colour (red in bits 16-23, green 8-15, blue 0-7) cut to the pixel's fields.
  static uint32_t Pack(uint32_t colour) {
    return ((colour >> RedShift) & RedMask) | ((colour >> GreenShift) & GreenMask) | ((colour >> 3) & kBlueMask);
  }
  // Each field times (255 - A) >> 3, shifted right by 5; red and blue are multiplied together.
  static uint32_t Scaled(uint32_t destination, uint32_t alpha) {
    const uint32_t keep = (255 - alpha) >> 3;
    constexpr uint32_t kRedBlue = RedMask | kBlueMask;
    return ((((destination & kRedBlue) * keep) >> 5) & kRedBlue) |
           ((((destination & GreenMask) * keep) >> 5) & GreenMask);
  }
  static void Store(Pixel* pixel, uint32_t value) { *pixel = static_cast<Pixel>(value); }

  // Interpolated 8.16 channels: the integer parts cut to the fields.
  static void WriteShaded(Pixel* pixel, uint32_t red, uint32_t green, uint32_t blue) {
    Store(pixel,
          ((red >> RedShift) & RedMask) | ((green >> (GreenShift + 8)) & GreenMask) | ((blue >> 19) & kBlueMask));
  }
  static void MixShaded(Pixel* pixel, uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    Mix(pixel, (red >> 16) << 16 | (green >> 16) << 8 | (blue >> 16), alpha);
  }

  static void Write(Pixel* pixel, uint32_t colour) { Store(pixel, Pack(colour)); }
  static void Mix(Pixel* pixel, uint32_t colour, uint32_t alpha) {
    Store(pixel, Scaled(*pixel, alpha) + Pack(RasterTexel::Weight(colour, alpha)));
  }
  static void Add(Pixel* pixel, uint32_t colour, uint32_t alpha) { Store(pixel, Scaled(*pixel, alpha) + Pack(colour)); }
};

}  // namespace Lumo
