/*
 * Reads the monotonic clock for intervals and the wall clock for dates.
 */
#include "platform/Clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace Platform {

uint64_t MonotonicNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

// The cast keeps the low 32 bits, so unsigned differences stay right across the wrap: 5 -
// 0xFFFFFFFB gives 10.
uint32_t TickCount() { return static_cast<uint32_t>(MonotonicNanoseconds() / 1'000'000u); }

void SleepMs(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!::localtime_r(&now, &local)) return std::tm{};
  return local;
}

}  // namespace Platform
