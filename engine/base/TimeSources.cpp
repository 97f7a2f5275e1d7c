/*
 * Holds one process-wide clock function in an atomic pointer, so it can be swapped while other
 * threads read it; the performance counter bypasses that pointer and asks the platform clock
 * directly.
 */
#include "engine/base/TimeSources.h"

#include <atomic>

#include "platform/Clock.h"

namespace Lumo {
namespace {

std::atomic<TimeStampSource> gTimeStampSource{Platform::MonotonicNanoseconds};

}  // namespace

std::uint64_t ReadTimeStampCounter() { return gTimeStampSource.load(std::memory_order_relaxed)(); }

void SetTimeStampSource(TimeStampSource source) {
  gTimeStampSource.store(source ? source : Platform::MonotonicNanoseconds, std::memory_order_relaxed);
}

bool ReadPerformanceCounter(std::int64_t& count) {
  count = static_cast<std::int64_t>(Platform::MonotonicNanoseconds());
  return true;
}

}  // namespace Lumo
