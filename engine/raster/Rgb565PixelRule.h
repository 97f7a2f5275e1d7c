#pragma once

#include "engine/raster/Rgb16PixelRule.h"

namespace Lumo {

// Pixel rules of a 16-bit 5-6-5 destination (0x565): red in bits 11-15, green in 5-10, blue in
// 0-4; all sixteen bits are colour.
using Rgb565PixelRule = Rgb16PixelRule<0xF800, 8, 0x07E0, 5>;

}  // namespace Lumo
