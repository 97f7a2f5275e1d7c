#pragma once

#include "engine/base/SystemClock.h"

namespace Platform {
class Window;
}

namespace Lumo {

// The application's clock on the desktop: the system's, whose waits end early when the
// window it watches has news (input, a wake-up from the cursor thread).
class DesktopClock : public SystemClock {
 public:
  void Wait(std::uint32_t milliseconds) override;
  void Rest(std::uint32_t milliseconds) override;
  // The window whose news ends a wait; null: none. Not owned.
  void Watch(Platform::Window* window) { window_ = window; }

 private:
  Platform::Window* window_ = nullptr;
};

}  // namespace Lumo
