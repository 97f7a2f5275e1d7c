#pragma once

#include <string>
#include <vector>

namespace Lumo {

// A float given as keys over a normalised time and read by linear interpolation. Key times
// count only through their differences: the first key stands at time 0 whatever its time
// says. At or past the end of the keys the curve gives the first key's value, not the
// last's (the shipped curves are written knowing it); before 0 it extends the first
// interval.
//
// Text form: keys "t,v" separated by ";" ("0,1;1,0" fades from 1 to 0); a key that does
// not scan as two numbers is skipped.
class KeyCurve {
 public:
  struct Key {
    float t;
    float v;
  };

  void Parse(const std::string& text);
  void AddKey(float t, float v, bool clearFirst);
  // The interval lists from the keys; nothing changes without keys.
  void BuildIntervals();
  // 0 without keys; t above 1 counts as 1.
  float Evaluate(float t) const;

  std::vector<Key> keys;
  // Per interval: the time it lasts and the value's rise over it.
  std::vector<float> durations;
  std::vector<float> rises;
};

}  // namespace Lumo
