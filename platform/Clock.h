#pragma once

#include <cstdint>

namespace Platform {

// Milliseconds from a monotonic clock, wrapping at 2^32 like the tick count the engine
// was written against.
uint32_t TickCount();
void SleepMs(uint32_t milliseconds);

}  // namespace Platform
