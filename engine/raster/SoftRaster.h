#pragma once

#include <cstdint>

// The software triangle rasterizer: textured, vertex-coloured and blended triangle strips
// drawn into 32-bit or 16-bit pixel buffers in fixed point. It knows nothing of the image
// classes: callers hand it the texture's texels and flags in plain records.

namespace Lumo {

// The rasterizer's input vertex: destination position in pixels, texture position as
// fractions 0..1 of the texture's width and height, and a packed 0xAARRGGBB colour.
struct StripVertex {
  float x;
  float y;
  float u;
  float v;
  uint32_t colour;
};

// The texture as the caller sees it after rescanning its alpha: ARGB texels row by row
// from the top, and whether any texel is fully transparent or partially transparent.
struct RasterTextureSource {
  const uint32_t* pixels;
  int width;
  int height;
  bool hasTransparency;
  bool hasPartialAlpha;
};

// The call colour, each channel 0..255; opaque white leaves texels unchanged.
struct RasterCallColour {
  int red;
  int green;
  int blue;
  int alpha;
};

// The clip rectangle in destination pixels.
struct RasterClipRect {
  int x;
  int y;
  int width;
  int height;
};

// Destination format codes; any other code counts as kRasterFormatArgb8888.
enum RasterFormat : int {
  kRasterFormatArgb8888 = 0x8888,  // 32-bit whose alpha is kept and blended
  kRasterFormatXrgb888 = 0x888,    // 32-bit, alpha written as 255
  kRasterFormatRgb565 = 0x565,
  kRasterFormatRgb555 = 0x555,
};

// Prepares the variant table. The table is complete before any draw, so the call is optional
// and any number of calls, on any thread, is harmless.
void SoftRasterInitVariants();

// Draws the vertices as a triangle strip (triangle i uses vertices i-2, i-1, i) into the
// destination, whose pixel (0, 0) is at `destination` and whose rows are `pitch` bytes
// apart. A null texture draws untextured. The mode is accepted and not read. Nothing is
// drawn for fewer than three vertices. Nothing is written outside the clip rectangle, so
// callers pass a clip that lies inside the destination.
void SoftRasterDrawStrip(const StripVertex* vertices, int count, const RasterTextureSource* texture,
                         const RasterCallColour& colour, int mode, const RasterClipRect& clip, void* destination,
                         int pitch, int format, bool bilinear, bool vertexColours);

}  // namespace Lumo
