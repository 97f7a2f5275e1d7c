#pragma once

#include <cstdint>

// The records the driver hands to every triangle filler. All per-pixel work is integer fixed
// point: positions and texture coordinates in 16.16, colours in 8.16.

namespace Lumo {

// One triangle corner in fixed point. x and y are 16.16 pixels in which the integer point
// (X, Y) is the pixel at column X and row Y; the colour channels are 8.16; u and v are 16.16
// texels. The colour is set only when vertex colours are on, u and v only for a texture.
struct RasterVertex {
  int32_t x;
  int32_t y;
  int32_t alpha;
  int32_t red;
  int32_t green;
  int32_t blue;
  int32_t u;
  int32_t v;
};

// The texture as the fillers read it: ARGB texels row by row from the top. Every fetch is
// checked against texelCount, so a record with no texels reads as transparent black.
struct RasterTexture {
  const uint32_t* pixels;
  int32_t width;
  uint32_t texelCount;
};

// The call colour, each channel 0..255.
struct RasterColor {
  int32_t alpha;
  int32_t red;
  int32_t green;
  int32_t blue;
};

// The pixels a filler may write: columns left..right-1 and rows top..bottom-1. Every span is
// cut to them, so no triangle, however malformed, writes outside the caller's clip rectangle.
struct RasterBounds {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// One triangle filler: three consecutive vertices (never changed), the destination's pixel
// (0, 0), its row pitch in bytes, the texture, the call colour and the writable bounds.
using SoftRasterTriFn = void (*)(const RasterVertex* vertices, void* destination, int32_t pitch,
                                 const RasterTexture* texture, const RasterColor* colour, const RasterBounds* bounds);

// The feature bits of a filler, with the values they add to the variant table's index.
enum RasterFeature : unsigned {
  kRasterBilinear = 1,
  kRasterTint = 2,
  kRasterGouraud = 4,
  kRasterBlend = 8,
  kRasterTexture = 16,
};

}  // namespace Lumo
