#pragma once

#include "engine/app/FrameClock.h"

namespace Platform {
class Window;
}

namespace Lumo {

// The desktop's monotonic milliseconds. Its waits end early when the window it watches
// has news (input, a wake-up from the cursor thread).
class DesktopClock : public FrameClock {
 public:
  uint32_t Now() override;
  void Sleep(uint32_t milliseconds) override;
  void Wait(uint32_t milliseconds) override;
  // The window whose news ends a wait; null: none. Not owned.
  void Watch(Platform::Window* window) { window_ = window; }

 private:
  Platform::Window* window_ = nullptr;
};

}  // namespace Lumo
