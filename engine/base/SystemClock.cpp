/*
 * Forwards time readings and sleeps to the platform layer and keeps no state.
 */
#include "engine/base/SystemClock.h"

#include "platform/Clock.h"

namespace Lumo {

std::uint64_t SystemClock::Nanoseconds() { return Platform::MonotonicNanoseconds(); }

void SystemClock::Sleep(std::uint32_t milliseconds) { Platform::SleepMs(milliseconds); }

}  // namespace Lumo
