#pragma once

#include <cstddef>
#include <vector>

namespace Lumo {

// Where a time falls among intervals laid end to end from 0: the interval's index and the
// time into it, or the index one past the last when the time is at or beyond their sum (a
// NaN never falls in one).
struct CurveInterval {
  std::size_t index;
  float offset;
};

inline CurveInterval FindInterval(const std::vector<float>& durations, float t) {
  float x = t;
  for (std::size_t i = 0; i < durations.size(); ++i) {
    x -= durations[i];
    if (x < 0.0f) return {i, x + durations[i]};
  }
  return {durations.size(), x};
}

}  // namespace Lumo
