/*
 * Converts colours to packed hue, saturation, lightness and back, with hue held as a position on a
 * wheel of six 256-step sixths that is scaled to 0..255. Divisions truncate, so a round trip can
 * be slightly off: 255, 0, 0 packs to lightness 127, saturation 255, hue 0 and returns as 254, 0,
 * 0.
 */
#include "engine/graphics/HslColor.h"

#include <algorithm>

namespace Lumo {

uint32_t RgbToPackedHsl(int red, int green, int blue) {
  const int max = std::max({red, green, blue});
  const int min = std::min({red, green, blue});
  const int lightness = (max + min) / 2;
  // Greys must leave here: below, span would be 0 and divide by zero.
  if (max == min) return 0xFF000000u | static_cast<uint32_t>(lightness) << 16;

  const int denominator = (max + min) / 2 > 128 ? 512 - max - min : max + min;
  const int saturation = std::min((max - min) * 256 / denominator, 255);

  // The hue in 1536ths of a turn, 256 to each sixth between two primaries and secondaries.
  const int span = max - min;
  int sixths = 0;
  if (red == max) {
    sixths = green == min ? 1280 + (max - blue) * 256 / span : 256 - (max - green) * 256 / span;
  } else if (green == max) {
    sixths = blue == min ? 256 + (max - red) * 256 / span : 768 - (max - blue) * 256 / span;
  } else {
    sixths = red == min ? 768 + (max - green) * 256 / span : 1280 - (max - red) * 256 / span;
  }
  // Pure red reaches 1280 + 256 = 1536, a sixth of which is 256; the remainder wraps it to 0.
  const int hue = sixths / 6 % 256;
  return 0xFF000000u | static_cast<uint32_t>(lightness) << 16 | static_cast<uint32_t>(saturation) << 8 |
         static_cast<uint32_t>(hue);
}

uint32_t HslToArgb(int hue, int saturation, int lightness) {
  const int max =
      lightness < 128 ? lightness * (255 + saturation) / 255 : lightness + saturation - lightness * saturation / 255;
  const int min = 2 * lightness - max;
  const int sextant = hue * 6 / 256;
  const int offset = hue - sextant * 256 / 6;
  const double delta = offset * 6 * static_cast<double>(max - min) / 255;
  // Truncated sextant starts let offset reach 43, and 43 * 6 = 258 overshoots 255. At hue 213 with
  // min 0 and max 255, rising would be 258 without the clamp.
  const int rising = std::min(static_cast<int>(min + delta), 255);
  const int falling = std::max(static_cast<int>(max - delta), 0);

  int red = 0;
  int green = 0;
  int blue = 0;
  switch (sextant) {
    case 0:
      red = max, green = rising, blue = min;
      break;
    case 1:
      red = falling, green = max, blue = min;
      break;
    case 2:
      red = min, green = max, blue = rising;
      break;
    case 3:
      red = min, green = falling, blue = max;
      break;
    case 4:
      red = rising, green = min, blue = max;
      break;
    default:
      red = max, green = min, blue = falling;
      break;
  }
  return 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
         static_cast<uint32_t>(blue);
}

}  // namespace Lumo
