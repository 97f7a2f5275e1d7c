#pragma once

#include <cstdint>

namespace Lumo {

// The milliseconds the frame loop runs by, and its way of waiting. The application uses the
// desktop's clock unless another one is given (tests run the loop on a clock of their own).
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Milliseconds, wrapping at 2^32.
  virtual uint32_t Now() = 0;
  // Waits up to that long; may come back early when the window has news.
  virtual void Sleep(uint32_t milliseconds) = 0;
};

}  // namespace Lumo
