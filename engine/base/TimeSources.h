#pragma once

#include <cstdint>

namespace Lumo {

// The profiler's cheap clock: nanoseconds of the monotonic clock, unless a test has put
// another source in its place.
using TimeStampSource = std::uint64_t (*)();
std::uint64_t ReadTimeStampCounter();
// Replaces the clock for the whole process; null restores the monotonic clock.
void SetTimeStampSource(TimeStampSource source);

// The high-resolution counter that timers and the profiler's calibration read: the
// monotonic clock in nanoseconds. The monotonic clock is always there: always true.
bool ReadPerformanceCounter(std::int64_t& count);
constexpr std::int64_t kPerformanceFrequency = 1'000'000'000;

}  // namespace Lumo
