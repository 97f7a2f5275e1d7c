/*
 * Turns text into colour keys and gives the colour at a time. Parse replaces the keys and has
 * BuildIntervals store the gaps between neighbouring key times, from which Evaluate finds the two
 * keys to blend. Code that edits the keys directly must call BuildIntervals before Evaluate.
 */
#include "fx/ColorCurve.h"

#include <cstddef>
#include <cstdint>

#include "engine/base/NumberText.h"
#include "fx/CurveInterval.h"
#include "fx/Truncate.h"
#include "lib/StrUtils.h"

namespace Lumo {

void ColorCurve::Parse(const std::string& text) {
  keys.clear();
  std::vector<std::string> pieces;
  SplitTrimmed(text.c_str(), ';', pieces);
  for (const std::string& piece : pieces) {
    std::vector<std::string> parts;
    SplitTrimmed(piece.c_str(), ',', parts);
    double time = 0.0;
    int packed = 0;
    if (parts.size() < 2 || !ParseDouble(parts[0], time) || !ParseInteger(parts[1], packed)) continue;
    const uint32_t bits = static_cast<uint32_t>(packed);
    // Alpha is passed separately so that a top byte of 0 stays 0 instead of being read as opaque.
    keys.push_back({static_cast<float>(time), RgbaColor(bits & 0xFFFFFFu, static_cast<int>(bits >> 24))});
  }
  BuildIntervals();
}

void ColorCurve::BuildIntervals() {
  if (keys.empty()) return;
  durations.resize(keys.size() - 1);
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) durations[i] = keys[i + 1].t - keys[i].t;
}

RgbaColor ColorCurve::Evaluate(float t) const {
  if (keys.empty()) return RgbaColor(0u);
  if (keys.size() == 1) return keys[0].color;
  const CurveInterval found = FindInterval(durations, t);
  // Past the last key there is nothing to move toward: the last colour holds.
  if (found.index >= durations.size() || found.index + 1 >= keys.size()) return keys.back().color;
  // With keys at 0, 0.5 and 1, t = 0.75 falls 0.25 into the second gap, so u is 0.5 and a red
  // going from 0 to 255 gives 127. For t of 0 or more, FindInterval passes over gaps of length 0,
  // so the divisor is not 0.
  const float u = found.offset / durations[found.index];
  const RgbaColor& from = keys[found.index].color;
  const RgbaColor& to = keys[found.index + 1].color;
  const auto channel = [u](int a, int b) { return a + TruncateToInt(u * static_cast<float>(b - a)); };
  return RgbaColor(channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue), from.alpha);
}

}  // namespace Lumo
