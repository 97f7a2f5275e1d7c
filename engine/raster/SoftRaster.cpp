#include "engine/raster/SoftRaster.h"

namespace Lumo {

void SoftRasterInitVariants() {}

void SoftRasterDrawStrip(const StripVertex*, int, const RasterTextureSource*, const RasterCallColour&, int,
                         const RasterClipRect&, void*, int, int, bool, bool) {}

}  // namespace Lumo
