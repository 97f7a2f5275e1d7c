// The watch of a wait for an application whose frame loop the test steps in its own thread.
#pragma once

#include <string>

#include "StallWatch.h"
#include "engine/app/LumoAppBase.h"

namespace Lumo::Testing {

// Follows the application's updates and frames, which a busy machine slows but never stops
// while the test steps the loop: a wait stalls only when the loop runs on without either (the
// game's time stopped, a frame never drawn).
inline StallWatch FrameLoopWatch(const LumoAppBase& app, const std::string& what) {
  return StallWatch(what, "the frame loop's updates and frames",
                    [&app] { return static_cast<long long>(app.Timing().updateCount) + app.Timing().drawCount; });
}

}  // namespace Lumo::Testing
