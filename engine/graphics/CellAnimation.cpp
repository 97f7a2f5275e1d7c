#include "engine/graphics/CellAnimation.h"

#include <numeric>

namespace Lumo {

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
    total = frameCount * frameDelay;
    return;
  }
  frameDelays.resize(frameCount);
  for (int& delay : frameDelays) {
    if (delay < 1) delay = frameDelay;
  }
  total = std::accumulate(frameDelays.begin(), frameDelays.end(), 0);
}

}  // namespace Lumo
