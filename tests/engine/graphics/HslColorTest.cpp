/*
 * Checks the integer conversions between RGB and HSL in both directions against fixed tables. The
 * two directions are tested separately because they are not exact inverses: pure red packs to
 * lightness 127, and that lightness at full saturation gives back 254, not 255.
 */
#include <gtest/gtest.h>

#include "engine/graphics/HslColor.h"

namespace {

// Expected values worked by hand through the integer steps of the conversions.
TEST(HslColorTest, KnownColoursBothWays) {
  struct Case {
    const char* name;
    int red, green, blue;
    // Packed from the top byte down as 0xFF, lightness, saturation, hue. For 200, 40, 40 the
    // lightness is (200 + 40) / 2 = 120, or 0x78, and the saturation 160 * 255 / 240 = 170, or
    // 0xAA.
    uint32_t hsl;
  };
  const Case cases[] = {
      {"pure red: lightness 127, saturation 255, hue 0", 255, 0, 0, 0xFF7FFF00},
      {"pure green: hue a third of a turn", 0, 255, 0, 0xFF7FFF55},
      {"pure blue: hue two thirds", 0, 0, 255, 0xFF7FFFAA},
      {"a grey has no hue and no saturation", 90, 90, 90, 0xFF5A0000},
      {"a red with equal green and blue has hue 0", 200, 40, 40, 0xFF78AA00},
      {"light: the saturation's denominator turns", 255, 200, 200, 0xFFE3F700},
      {"magenta side of red: hue wraps below one turn", 255, 0, 128, 0xFF7FFFEA},
  };
  for (const Case& c : cases) EXPECT_EQ(Lumo::RgbToPackedHsl(c.red, c.green, c.blue), c.hsl) << c.name;

  struct Back {
    const char* name;
    int hue, saturation, lightness;
    uint32_t argb;
  };
  const Back backs[] = {
      {"saturation 0 gives the grey", 123, 0, 77, 0xFF4D4D4D},
      {"hue 0 at full saturation", 0, 255, 127, 0xFFFE0000},
      {"hue 85 lands in the second sextant, its falling channel held at 0", 85, 255, 127, 0xFF00FE00},
      {"hue 170 in the fourth sextant", 170, 255, 127, 0xFF0002FE},
      {"above lightness 128 the top is l + s - l s / 255", 0, 255, 200, 0xFFFF9191},
  };
  for (const Back& b : backs) EXPECT_EQ(Lumo::HslToArgb(b.hue, b.saturation, b.lightness), b.argb) << b.name;
}

}  // namespace
