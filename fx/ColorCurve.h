#pragma once

#include <string>
#include <vector>

#include "engine/graphics/RgbaColor.h"

namespace Lumo {

// A colour given as keys over a normalised time: red, green and blue interpolate, alpha
// steps at each key. At or past the end of the keys it holds the last key's colour.
//
// Text form: keys "t,colour" separated by ";", the colour decimal or "0x" with hexadecimal
// digits as 0xAARRGGBB (an alpha byte of 0 stays 0); a key whose time or colour does not
// parse is skipped.
class ColorCurve {
 public:
  struct Key {
    float t;
    RgbaColor color;
  };

  void Parse(const std::string& text);
  // The durations from the keys; nothing changes without keys.
  void BuildIntervals();
  // Opaque black without keys; t is not clamped.
  RgbaColor Evaluate(float t) const;

  std::vector<Key> keys;
  std::vector<float> durations;
};

}  // namespace Lumo
