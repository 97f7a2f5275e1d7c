#include "engine/base/TimeSources.h"

#include <time.h>

#include <atomic>

namespace Lumo {
namespace {

std::uint64_t MonotonicNanoseconds() {
  std::int64_t count = 0;
  ReadPerformanceCounter(count);
  return static_cast<std::uint64_t>(count);
}

std::atomic<TimeStampSource> gTimeStampSource{MonotonicNanoseconds};

}  // namespace

std::uint64_t ReadTimeStampCounter() { return gTimeStampSource.load(std::memory_order_relaxed)(); }

void SetTimeStampSource(TimeStampSource source) {
  gTimeStampSource.store(source ? source : MonotonicNanoseconds, std::memory_order_relaxed);
}

bool ReadPerformanceCounter(std::int64_t& count) {
  timespec now;
  if (::clock_gettime(CLOCK_MONOTONIC, &now) != 0) return false;
  count = static_cast<std::int64_t>(now.tv_sec) * kPerformanceFrequency + now.tv_nsec;
  return true;
}

}  // namespace Lumo
