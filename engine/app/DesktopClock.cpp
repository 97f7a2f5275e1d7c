#include "engine/app/DesktopClock.h"

#include "platform/Clock.h"
#include "platform/Window.h"

namespace Lumo {

uint32_t DesktopClock::Now() { return Platform::TickCount(); }

void DesktopClock::Sleep(uint32_t milliseconds) { Platform::SleepMs(milliseconds); }

void DesktopClock::Wait(uint32_t milliseconds) {
  if (window_) {
    window_->WaitForEvents(milliseconds);
  } else {
    Platform::SleepMs(milliseconds);
  }
}

}  // namespace Lumo
