#pragma once

#include "engine/raster/Rgb16PixelRule.h"

namespace Lumo {

// Pixel rules of a 16-bit 5-5-5 destination (0x555): red in bits 10-14, green in 5-9, blue in
// 0-4. Bit 15 is no colour; the field masks leave it cleared in every pixel written.
using Rgb555PixelRule = Rgb16PixelRule<0x7C00, 9, 0x03E0, 6>;

}  // namespace Lumo
