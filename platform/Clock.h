#pragma once

#include <cstdint>
#include <ctime>

namespace Platform {

// The one monotonic clock of the program, in nanoseconds from an arbitrary start.
uint64_t MonotonicNanoseconds();
// Milliseconds of the same clock, wrapping at 2^32 like the tick count the engine was
// written against.
uint32_t TickCount();
void SleepMs(uint32_t milliseconds);

// The wall-clock time now in the user's time zone, for texts a person reads (log lines,
// reports); all zero when the system cannot tell it.
std::tm LocalTimeNow();

}  // namespace Platform
