#pragma once

#include <array>

#include "engine/raster/RasterTypes.h"
#include "engine/raster/SoftRaster.h"

// The 128 triangle fillers, one per feature combination and destination format. The driver
// picks one per call, so no pixel loop ever tests a feature. An index is a format group base
// (0 for 32-bit with alpha, 32 for opaque 32-bit, 64 for 5-6-5, 96 for 5-5-5) plus the
// RasterFeature bits of the call.

namespace Lumo {

constexpr int kSoftRasterVariantCount = 128;

// The filler that draws nothing: untextured entries without vertex colours hold it.
void SoftRasterTriSkip(const RasterVertex* vertices, void* destination, int32_t pitch, const RasterTexture* texture,
                       const RasterColor* colour, const RasterBounds* bounds);

// Built at compile time, so it is complete before any draw, on any thread.
extern const std::array<SoftRasterTriFn, kSoftRasterVariantCount> SoftRasterVariantTable;

// The group base of a destination format code; an unknown code counts as 32-bit with alpha.
int SoftRasterFormatGroup(int format);

// The table index of a call. With a texture the blend bit is set when the texture has
// transparency or partial alpha, or the filter is on; tint is any colour but opaque white.
int SoftRasterVariantIndex(const RasterTextureSource* texture, const RasterCallColour& colour, int format,
                           bool bilinear, bool vertexColours);

}  // namespace Lumo
