/*
 * Waits through the window when there is one, for events or for input, and otherwise sleeps for
 * the time given.
 */
#include "engine/app/DesktopClock.h"

#include "platform/Window.h"

namespace Lumo {

void DesktopClock::Wait(std::uint32_t milliseconds) {
  if (window_) {
    window_->WaitForEvents(milliseconds);
  } else {
    Sleep(milliseconds);
  }
}

void DesktopClock::Rest(std::uint32_t milliseconds) {
  if (window_) {
    window_->WaitForInput(milliseconds);
  } else {
    Sleep(milliseconds);
  }
}

}  // namespace Lumo
