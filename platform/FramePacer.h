#pragma once

#include <cstdint>

namespace Platform {

// Keeps a frame that sends nothing to the screen's driver as long as one that is shown. With
// vertical sync, showing a frame waits for the display's next refresh, and the frame loop paces
// itself on that wait; a skipped frame therefore waits for the refresh it would have waited for.
class FramePacer {
 public:
  // Frames at that refresh rate; without vertical sync nothing waits.
  void Start(bool vsync, int refreshRate);
  // A frame was shown; its present returned at `now`.
  void Shown(uint64_t nowNanoseconds);
  // A frame is skipped at `now`: how long it waits, in nanoseconds, to end on the next refresh
  // after the last frame, shown or skipped.
  uint64_t Skip(uint64_t nowNanoseconds);

 private:
  uint64_t period_ = 0;
  uint64_t lastFrame_ = 0;
  bool started_ = false;
};

}  // namespace Platform
