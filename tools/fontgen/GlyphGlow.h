#pragma once

#include "tools/fontgen/GlyphRasterizer.h"

namespace Fontgen {

// A soft halo around a glyph: its coverage spread by `radius` pixels on every side by two
// passes of a box blur each way. Integer arithmetic only, so the same glyph always gives
// the same halo.
GlyphBitmap Glow(const GlyphBitmap& glyph, int radius);

}  // namespace Fontgen
