#pragma once

#include <cstdint>

namespace Lumo {

// The one clock the application reads: frame timing, the construction tick, the timing
// reset after a message box, the web-page watch, the random seed and the screensaver log
// all take their milliseconds from it, and the frame loop rests through it. The
// application runs on the desktop's clock unless it is given another one (tests run it on
// a clock of their own). Now is also read from the loading thread.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Milliseconds, wrapping at 2^32.
  virtual uint32_t Now() = 0;
  // Waits that long.
  virtual void Sleep(uint32_t milliseconds) = 0;
  // Waits up to that long; may come back early when the window has news.
  virtual void Wait(uint32_t milliseconds) { Sleep(milliseconds); }
};

}  // namespace Lumo
