#pragma once

#include <cstdint>

#include "engine/raster/RasterTypes.h"

// The texture fetches and colour products that the pixel rules of every destination format
// share. Colours here are working colours: red in bits 16-23, green 8-15, blue 0-7 and, where
// there is one, alpha in bits 24-31.

namespace Lumo::RasterTexel {

// The texel at 16.16 coordinates (u, v), or transparent black past the last texel. Columns are
// not bounded on their own: a u past the width reads into the following row.
inline uint32_t Nearest(const RasterTexture& texture, uint32_t u, uint32_t v) {
  const uint32_t index = static_cast<uint32_t>(texture.width) * (v >> 16) + (u >> 16);
  return index < texture.texelCount ? texture.pixels[index] : 0;
}

// The filtered sample at (u, v), which already have half a texel taken off: the four
// neighbouring texels weighted by position and by their own alpha, so the result carries its
// alpha (Af in the top byte, the channels scaled by it). No weight is ever zero or whole.
inline uint32_t Bilinear(const RasterTexture& texture, uint32_t u, uint32_t v) {
  const int32_t x0 = static_cast<int32_t>(u) >> 16;
  const int32_t y0 = static_cast<int32_t>(v) >> 16;
  const uint32_t fx = (u & 0xFFFE) + 1;
  const uint32_t fy = (v & 0xFFFE) + 1;
  const uint32_t width = static_cast<uint32_t>(texture.width);
  const uint32_t index = width * static_cast<uint32_t>(y0) + static_cast<uint32_t>(x0);
  const uint32_t indices[4] = {index, index + 1, index + width, index + width + 1};
  const uint32_t weights[4] = {
      ((0x10000 - fx) * (0x10000 - fy)) >> 16,
      (fx * (0x10000 - fy)) >> 16,
      ((0x10000 - fx) * fy) >> 16,
      (fx * fy) >> 16,
  };
  uint32_t red = 0, green = 0, blue = 0, alpha = 0;
  for (int k = 0; k < 4; ++k) {
    const uint32_t texel = indices[k] < texture.texelCount ? texture.pixels[indices[k]] : 0;
    const uint32_t weight = (weights[k] * (texel >> 24)) >> 16;
    red += ((texel >> 16) & 0xFF) * weight;
    green += ((texel >> 8) & 0xFF) * weight;
    blue += (texel & 0xFF) * weight;
    alpha += weight;
  }
  return (alpha & 0xFF) << 24 | ((red >> 8) & 0xFF) << 16 | ((green >> 8) & 0xFF) << 8 | ((blue >> 8) & 0xFF);
}

// Each channel of the colour times its factor, shifted right by 8; the alpha byte is dropped.
inline uint32_t Modulate(uint32_t colour, uint32_t red, uint32_t green, uint32_t blue) {
  return ((((colour >> 16) & 0xFF) * red) >> 8) << 16 | ((((colour >> 8) & 0xFF) * green) >> 8) << 8 |
         (((colour & 0xFF) * blue) >> 8);
}

// Each channel of the colour times one factor 0..255, shifted right by 8; red and blue are
// multiplied together, as a factor below 256 keeps their products apart.
inline uint32_t Weight(uint32_t colour, uint32_t factor) {
  return ((((colour & 0xFF00FF) * factor) >> 8) & 0xFF00FF) | ((((colour & 0xFF00) * factor) >> 8) & 0xFF00);
}

}  // namespace Lumo::RasterTexel
