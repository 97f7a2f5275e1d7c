#pragma once

#include <cstdint>

#include "platform/NativeSurface.h"

namespace Lumo {

// The display's pixel layout: per channel a mask, its bit count and its shift (the index of
// the mask's lowest bit).
struct PixelFormat {
  int bitsPerPixel = 0;
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
  int redBits = 0;
  int greenBits = 0;
  int blueBits = 0;
  int redShift = 0;
  int greenShift = 0;
  int blueShift = 0;

  static PixelFormat FromMasks(int bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
  static PixelFormat Argb8888() { return FromMasks(32, 0xFF0000, 0x00FF00, 0x0000FF); }
  static PixelFormat Rgb565() { return FromMasks(16, 0xF800, 0x07E0, 0x001F); }
  static PixelFormat Rgb555() { return FromMasks(16, 0x7C00, 0x03E0, 0x001F); }
  static PixelFormat FromLayout(const Platform::SurfaceLayout& layout) {
    return FromMasks(layout.bitsPerPixel, layout.redMask, layout.greenMask, layout.blueMask);
  }
  Platform::SurfaceLayout Layout() const { return {bitsPerPixel, redMask, greenMask, blueMask}; }

  // The masks run blue < green < red: the packed surface routines rely on it.
  bool RgbOrder() const { return blueMask < greenMask && greenMask < redMask; }

  // ARGB to the premultiplied native layout: each channel keeps its top bits, the alpha byte
  // stays in bits 24-31.
  uint32_t ToNative(uint32_t argb) const;
  // And back: the premultiplication undone, the low bits of each channel left 0.
  uint32_t FromNative(uint32_t native) const;
  // ARGB to a surface pixel: each channel keeps its top bits, the alpha is dropped.
  uint32_t ToSurface(uint32_t argb) const;
  // And back, opaque: the low bits of each channel come back 0.
  uint32_t FromSurface(uint32_t pixel) const;
};

}  // namespace Lumo
