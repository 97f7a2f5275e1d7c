/*
 * Converts ARGB pixels to and from a layout given by one mask per channel. FromMasks derives the
 * widths and shifts on which the conversions rely. The native pair keeps alpha in the top byte and
 * multiplies or divides the colour by it; the surface pair drops alpha and reads back as opaque.
 */
#include "engine/graphics/PixelFormat.h"

#include <bit>

namespace Lumo {

namespace {

// Channel 200 at alpha 127 becomes 200 * 128 / 256 = 100, and in 5 bits 12.
uint32_t ChannelToNative(uint32_t channel, uint32_t alpha, uint32_t mask, int bits, int shift) {
  return ((((channel * (alpha + 1)) >> 8) >> (8 - bits)) << shift) & mask;
}

// Undoes ChannelToNative up to the bits lost: 12 in 5 bits at alpha 127 doubles to 24 and widens
// to 192. The channel must lie below bit 24, or the products by 256 overflow.
uint32_t ChannelFromNative(uint32_t native, uint32_t alpha, uint32_t mask, int bits, int shift) {
  // The mask cuts off what the division could carry past the channel.
  return ((mask & ((mask & native) * 256 / (alpha + 1))) * 256) >> (bits + shift);
}

}  // namespace

// Each mask must be one unbroken, non-empty run of at most 8 bits: 0xF800 gives 5 bits and shift
// 11.
PixelFormat PixelFormat::FromMasks(int bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
  PixelFormat format;
  format.bitsPerPixel = bitsPerPixel;
  format.redMask = redMask;
  format.greenMask = greenMask;
  format.blueMask = blueMask;
  format.redBits = std::popcount(redMask);
  format.greenBits = std::popcount(greenMask);
  format.blueBits = std::popcount(blueMask);
  format.redShift = std::countr_zero(redMask);
  format.greenShift = std::countr_zero(greenMask);
  format.blueShift = std::countr_zero(blueMask);
  return format;
}

uint32_t PixelFormat::ToNative(uint32_t argb) const {
  const uint32_t alpha = argb >> 24;
  return (argb & 0xFF000000u) | ChannelToNative((argb >> 16) & 0xFF, alpha, redMask, redBits, redShift) |
         ChannelToNative((argb >> 8) & 0xFF, alpha, greenMask, greenBits, greenShift) |
         ChannelToNative(argb & 0xFF, alpha, blueMask, blueBits, blueShift);
}

uint32_t PixelFormat::FromNative(uint32_t native) const {
  const uint32_t alpha = native >> 24;
  return (alpha << 24) | (ChannelFromNative(native, alpha, redMask, redBits, redShift) << 16) |
         (ChannelFromNative(native, alpha, greenMask, greenBits, greenShift) << 8) |
         ChannelFromNative(native, alpha, blueMask, blueBits, blueShift);
}

uint32_t PixelFormat::ToSurface(uint32_t argb) const {
  return (((argb >> (24 - redBits)) << redShift) & redMask) | (((argb >> (16 - greenBits)) << greenShift) & greenMask) |
         (((argb >> (8 - blueBits)) << blueShift) & blueMask);
}

uint32_t PixelFormat::FromSurface(uint32_t pixel) const {
  // The missing low bits stay zero, so a full 5-bit 31 reads back as 248.
  const uint32_t red = ((pixel >> redShift) << (8 - redBits)) & 0xFF;
  const uint32_t green = ((pixel >> greenShift) << (8 - greenBits)) & 0xFF;
  const uint32_t blue = ((pixel >> blueShift) << (8 - blueBits)) & 0xFF;
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

}  // namespace Lumo
