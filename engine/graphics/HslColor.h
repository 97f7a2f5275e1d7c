#pragma once

#include <cstdint>

namespace Lumo {

// Colour conversions between red, green, blue and hue, saturation, lightness, every
// component 0..255 and every step in integers, so that a colour fade through HSL lands on
// the same pixels on every machine. A hue of 256 steps is one turn.

// 0xFF000000 | lightness << 16 | saturation << 8 | hue. A grey has hue and saturation 0.
uint32_t RgbToPackedHsl(int red, int green, int blue);

// The opaque colour 0xFFRRGGBB.
uint32_t HslToArgb(int hue, int saturation, int lightness);

}  // namespace Lumo
