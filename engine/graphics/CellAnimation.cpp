#include "engine/graphics/CellAnimation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace Lumo {

namespace {

// Many long frames add up beyond an int: the total is summed in 64 bits and stops at the
// int limit, which no animation plays to.
int SaturatedTotal(int64_t total) {
  return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

}  // namespace

void CellAnimation::BuildTables(int count, int beginDelay, int endDelay) {
  frameCount = count > 0 ? count : 1;
  if (frameDelay <= 0) frameDelay = 1;
  if (type == kPingPong && count > 1) {
    frameMap.clear();
    for (int i = 0; i < count; ++i) frameMap.push_back(i);
    for (int i = count - 2; i >= 1; --i) frameMap.push_back(i);
  }
  if (!frameMap.empty()) frameCount = static_cast<int>(frameMap.size());
  if (beginDelay > 0) {
    if (frameDelays.empty()) frameDelays.resize(1);
    frameDelays[0] = beginDelay;
  }
  if (endDelay > 0) {
    if (static_cast<int>(frameDelays.size()) < frameCount) frameDelays.resize(frameCount);
    frameDelays[frameCount - 1] = endDelay;
  }
  if (frameDelays.empty()) {
    total = SaturatedTotal(int64_t{frameCount} * frameDelay);
    return;
  }
  frameDelays.resize(frameCount);
  for (int& delay : frameDelays) {
    if (delay < 1) delay = frameDelay;
  }
  total = SaturatedTotal(std::accumulate(frameDelays.begin(), frameDelays.end(), int64_t{0}));
}

}  // namespace Lumo
