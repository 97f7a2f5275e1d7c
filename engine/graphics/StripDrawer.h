#pragma once

#include "engine/raster/SoftRaster.h"

namespace Lumo {

// The function images hand their triangle strips to: the software rasterizer unless a test
// or a tool puts another in its place.
using StripDrawFunction = void (*)(const StripVertex* vertices, int count, const RasterTextureSource* texture,
                                   const RasterCallColour& colour, int mode, const RasterClipRect& clip,
                                   void* destination, int pitch, int format, bool bilinear, bool vertexColours);

StripDrawFunction CurrentStripDrawer();
// Returns the drawer that was in place.
StripDrawFunction ReplaceStripDrawer(StripDrawFunction drawer);

}  // namespace Lumo
