#include "engine/raster/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/raster/RasterTypes.h"
#include "engine/raster/SoftRasterClipper.h"
#include "engine/raster/SoftRasterVariantTable.h"

namespace Lumo {

namespace {

// 16.16 positions reach 32767 pixels; nothing beyond that, nor left of or above pixel (0, 0),
// can be part of the destination.
constexpr int64_t kLargestCoordinate = 32767;
// Texture coordinates are kept within this many texels of the origin, so they fit 16.16.
constexpr double kLargestTexel = 32767.0;

// The clip rectangle as the clipper and the fillers see it. The polygon is clipped at the last
// column and row, and spans stop before their right and bottom edges, so the last column and
// row of the rectangle are never drawn. False when nothing can be drawn.
bool ClipTarget(const RasterClipRect& clip, SoftRasterClipRect& rect, RasterBounds& bounds) {
  const int64_t left = std::max<int64_t>(clip.x, 0);
  const int64_t top = std::max<int64_t>(clip.y, 0);
  const int64_t right = std::min<int64_t>(static_cast<int64_t>(clip.x) + clip.width, kLargestCoordinate);
  const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(clip.y) + clip.height, kLargestCoordinate);
  if (right <= left || bottom <= top) return false;
  rect = {static_cast<float>(left), static_cast<float>(right - 1), static_cast<float>(top),
          static_cast<float>(bottom - 1)};
  bounds = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - 1),
            static_cast<int32_t>(bottom - 1)};
  return true;
}

RasterTexture MakeTexture(const RasterTextureSource* source) {
  if (source == nullptr || source->pixels == nullptr || source->width <= 0 || source->height <= 0) {
    return {nullptr, 0, 0};
  }
  const uint64_t texels = static_cast<uint64_t>(source->width) * static_cast<uint64_t>(source->height);
  return {source->pixels, source->width, static_cast<uint32_t>(std::min<uint64_t>(texels, UINT32_MAX))};
}

// Infinite and not-a-number coordinates have no place on screen and would poison the clipper.
bool IsFinite(const StripVertex* const triangle[3], bool textured) {
  return std::all_of(triangle, triangle + 3, [textured](const StripVertex* vertex) {
    return std::isfinite(vertex->x) && std::isfinite(vertex->y) &&
           (!textured || (std::isfinite(vertex->u) && std::isfinite(vertex->v)));
  });
}

int32_t ToFixed(double value) { return static_cast<int32_t>(value * 65536.0); }

// A clipped vertex in fixed point. Cut vertices are interpolated, so rounding on huge input can
// leave them off the rectangle; keeping them within a pixel of it changes nothing else.
RasterVertex ToRasterVertex(const StripVertex& vertex, const SoftRasterClipRect& rect,
                            const RasterTextureSource* texture, bool vertexColours) {
  RasterVertex fixed{};
  fixed.x = ToFixed(std::clamp(vertex.x, rect.left - 1.0f, rect.right + 1.0f));
  fixed.y = ToFixed(std::clamp(vertex.y, rect.top - 1.0f, rect.bottom + 1.0f));
  if (vertexColours) {
    const uint32_t colour = vertex.colour;
    fixed.alpha = static_cast<int32_t>((colour >> 8) & 0xFF0000);
    fixed.red = static_cast<int32_t>(colour & 0xFF0000);
    fixed.green = static_cast<int32_t>((colour & 0xFF00) << 8);
    fixed.blue = static_cast<int32_t>((colour & 0xFF) << 16);
  }
  if (texture != nullptr) {
    fixed.u = ToFixed(std::clamp(static_cast<double>(vertex.u) * texture->width, -kLargestTexel, kLargestTexel));
    fixed.v = ToFixed(std::clamp(static_cast<double>(vertex.v) * texture->height, -kLargestTexel, kLargestTexel));
  }
  return fixed;
}

}  // namespace

void SoftRasterInitVariants() {
  // The variant table is built at compile time, so there is nothing left to fill; the call
  // stays for callers that prepare the rasterizer before drawing.
}

void SoftRasterDrawStrip(const StripVertex* vertices, int count, const RasterTextureSource* texture,
                         const RasterCallColour& colour, int /*mode*/, const RasterClipRect& clip, void* destination,
                         int pitch, int format, bool bilinear, bool vertexColours) {
  const SoftRasterTriFn fill =
      SoftRasterVariantTable[SoftRasterVariantIndex(texture, colour, format, bilinear, vertexColours)];
  SoftRasterClipRect rect;
  RasterBounds bounds;
  if (count < 3 || fill == &SoftRasterTriSkip || !ClipTarget(clip, rect, bounds)) return;

  const RasterColor rasterColour{colour.alpha, colour.red, colour.green, colour.blue};
  const RasterTexture rasterTexture = MakeTexture(texture);
  SoftRasterClipPool pool;
  const StripVertex* polygon[kSoftRasterClipCapacity];
  RasterVertex fixed[kSoftRasterClipCapacity];

  // Every other triangle swaps its last two vertices, so all keep the winding of the first.
  for (int last = 2; last < count; ++last) {
    const bool odd = (last % 2) == 1;
    const StripVertex* const triangle[3] = {&vertices[last - 2], &vertices[odd ? last : last - 1],
                                            &vertices[odd ? last - 1 : last]};
    if (!IsFinite(triangle, texture != nullptr)) continue;
    const int corners = SoftRasterClipTriangle(triangle, polygon, rect, pool);
    if (corners < 3) continue;
    for (int k = 0; k < corners; ++k) fixed[k] = ToRasterVertex(*polygon[k], rect, texture, vertexColours);
    // A fan around the first corner: (0, 1, 2), (0, 2, 3), (0, 3, 4) ...
    RasterVertex fan[3] = {fixed[0], fixed[1], fixed[2]};
    fill(fan, destination, pitch, &rasterTexture, &rasterColour, &bounds);
    for (int k = 3; k < corners; ++k) {
      fan[1] = fixed[k - 1];
      fan[2] = fixed[k];
      fill(fan, destination, pitch, &rasterTexture, &rasterColour, &bounds);
    }
  }
}

}  // namespace Lumo
