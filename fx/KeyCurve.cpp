/*
 * Parses a curve's keys and interpolates between them. The interval lists derive from the keys, so
 * code that edits the keys directly must call BuildIntervals before Evaluate.
 */
#include "fx/KeyCurve.h"

#include <cstddef>
#include <cstdio>

#include "fx/CurveInterval.h"
#include "lib/StrUtils.h"

namespace Lumo {

void KeyCurve::Parse(const std::string& text) {
  keys.clear();
  std::vector<std::string> pieces;
  SplitTrimmed(text.c_str(), ';', pieces);
  for (const std::string& piece : pieces) {
    Key key{};
    if (std::sscanf(piece.c_str(), "%f,%f", &key.t, &key.v) == 2) keys.push_back(key);
  }
  BuildIntervals();
}

void KeyCurve::AddKey(float t, float v, bool clearFirst) {
  if (clearFirst) keys.clear();
  keys.push_back({t, v});
  BuildIntervals();
}

void KeyCurve::BuildIntervals() {
  // Without keys, size() - 1 would wrap to a huge count. The old lists stay, but Evaluate returns
  // 0 before reading them.
  if (keys.empty()) return;
  durations.resize(keys.size() - 1);
  rises.resize(keys.size() - 1);
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    durations[i] = keys[i + 1].t - keys[i].t;
    rises[i] = keys[i + 1].v - keys[i].v;
  }
}

float KeyCurve::Evaluate(float t) const {
  if (t > 1.0f) t = 1.0f;
  if (keys.size() == 1) return keys[0].v;
  if (keys.empty()) return 0.0f;
  if (durations.empty()) return keys[0].v;
  const CurveInterval found = FindInterval(durations, t);
  if (found.index >= durations.size() || found.index + 1 >= keys.size()) return keys[0].v;
  // For keys "0,1;1,0" an offset of 0.25 gives 1 + 0.25 / 1 * -1 = 0.75.
  return keys[found.index].v + found.offset / durations[found.index] * rises[found.index];
}

}  // namespace Lumo
