/*
 * Checks the two curves that turn a text of keys, written time,value and split by semicolons, into
 * a value for a time t. Parse reads the text and leaves out pieces it cannot scan, and Evaluate
 * interpolates between neighbouring keys. The two differ at the far end: KeyCurve limits t to 1
 * and there returns to its first key's value, while ColorCurve holds its last colour. Before time
 * 0 both carry on the slope of the first interval.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fx/ColorCurve.h"
#include "fx/KeyCurve.h"

namespace {

using Lumo::ColorCurve;
using Lumo::KeyCurve;
using Lumo::RgbaColor;

TEST(KeyCurveTest, InterpolatesBetweenKeysWrapsAtTheEndAndSkipsBadPieces) {
  struct Case {
    const char* name;
    const char* keys;
    float t;
    float expected;
  };
  // In the second interval 0.75 is half way from 0.5 to 1, so 10 falls to 5. Before 0, -0.5 times
  // the slope of 10 gives -5. Where the first key is written at 0.5, the expected 5 matches 0.25
  // counted from 0, divided by the written gap of 1 - 0.5, times 10.
  const Case cases[] = {
      {"a quarter of the way", "0,0;1,10", 0.25f, 2.5f},
      {"just before the end", "0,0;1,10", 0.999f, 9.99f},
      {"at the end: the first key's value", "0,0;1,10", 1.0f, 0.0f},
      {"past the end clamps to 1, so the first key's value", "0,0;1,10", 1.5f, 0.0f},
      {"before 0 extends the first interval", "0,0;1,10", -0.5f, -5.0f},
      {"the first key stands at time 0 whatever its time", "0.5,0;1,10", 0.25f, 5.0f},
      {"one key is its value everywhere", "0.3,7", 0.9f, 7.0f},
      {"no keys give 0", "", 0.5f, 0.0f},
      {"three keys, in the second interval", "0,0;0.5,10;1,0", 0.75f, 5.0f},
      {"a piece that does not scan is skipped", "0,0; junk ;1,10", 0.5f, 5.0f},
      {"pieces are trimmed of spaces and empty ones skipped", " 0,0 ;; 1,10 ;", 0.5f, 5.0f},
      {"a NaN time gives the first key's value", "0,4;1,10", NAN, 4.0f},
  };
  for (const Case& c : cases) {
    KeyCurve curve;
    curve.Parse(c.keys);
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f) << c.name;
  }

  KeyCurve replaced;
  replaced.Parse("0,0;0.5,3;1,10");
  // With true as last argument the three parsed keys go first, which leaves a constant 42. With
  // false the new key joins the old one, and half way from 42 to 44 is 43.
  replaced.AddKey(0.0f, 42.0f, true);
  ASSERT_EQ(replaced.keys.size(), 1u);
  for (const float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(replaced.Evaluate(t), 42.0f);
  replaced.AddKey(1.0f, 44.0f, false);
  EXPECT_EQ(replaced.Evaluate(0.5f), 43.0f);
}

TEST(ColorCurveTest, InterpolatesColoursStepsAlphaAndHoldsTheLastKey) {
  struct Case {
    const char* name;
    const char* keys;
    float t;
    RgbaColor expected;
  };
  // The change is truncated, not the sum: red goes from 255 by -127.5, cut to -127, and gives 128,
  // while blue goes from 0 by 127.5, cut to 127. Alpha does not blend but is the earlier key's,
  // 0x80 = 128. The decimal 16711680 is 0xFF0000, whose top byte is 0, hence its alpha of 0.
  const Case cases[] = {
      {"half way: red and blue truncated, alpha the first key's", "0,0x80FF0000;1,0xFF0000FF", 0.5f,
       RgbaColor(128, 0, 127, 128)},
      {"no keys: opaque black", "", 0.5f, RgbaColor(0, 0, 0, 255)},
      {"one key", "0,0xFF102030", 0.7f, RgbaColor(0x10, 0x20, 0x30, 255)},
      {"a colour without its top byte has alpha 0", "0,0x00FF00", 0.0f, RgbaColor(0, 255, 0, 0)},
      {"a decimal colour", "0,16711680;1,16711680", 0.2f, RgbaColor(255, 0, 0, 0)},
      {"alpha steps at the key", "0,0x10000000;0.5,0x20000000;1,0x30000000", 0.6f, RgbaColor(0, 0, 0, 0x20)},
      {"at the last key the last colour holds", "0,0xFFFF0000;0.5,0xFF0000FF", 0.5f, RgbaColor(0, 0, 255, 255)},
      {"past the last key the last colour holds", "0,0xFFFF0000;0.5,0xFF0000FF", 0.75f, RgbaColor(0, 0, 255, 255)},
      {"t is not clamped: before 0 the first interval extends", "0,0xFF000064;1,0xFF0000C8", -0.5f,
       RgbaColor(0, 0, 50, 255)},
      {"a key without a comma is skipped", "0,0xFF000000;junk;1,0xFF0000FF", 0.5f, RgbaColor(0, 0, 127, 255)},
      {"a key whose time does not parse is skipped", "0,0xFF000000;1e0,0xFFFFFFFF;1,0xFF0000FF", 0.5f,
       RgbaColor(0, 0, 127, 255)},
  };
  for (const Case& c : cases) {
    ColorCurve curve;
    curve.Parse(c.keys);
    EXPECT_EQ(curve.Evaluate(c.t), c.expected) << c.name;
  }
}

}  // namespace
