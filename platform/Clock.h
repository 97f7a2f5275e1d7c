#pragma once

#include <cstdint>

namespace Platform {

// The one monotonic clock of the program, in nanoseconds from an arbitrary start.
uint64_t MonotonicNanoseconds();
// Milliseconds of the same clock, wrapping at 2^32 like the tick count the engine was
// written against.
uint32_t TickCount();
void SleepMs(uint32_t milliseconds);

}  // namespace Platform
