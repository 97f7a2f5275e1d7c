// How long a test waits for the event it needs before it calls the event lost: a limit far above
// the wait's quiet time, never a measure of speed.
#pragma once

#include <sched.h>

#include <algorithm>
#include <chrono>

namespace Lumo::Testing {

// The processors this process may run on: taskset and a container's processor set narrow them
// below the machine's.
inline int ProcessorsAvailable() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(CPU_COUNT(&set), 1);
}

// The limit for a wait whose quiet time, on eight processors, is that long: ten times as long,
// and as many times longer again as the run has fewer processors, so that a sanitized run on a
// busy machine of two still reaches its event first.
inline std::chrono::milliseconds Backstop(std::chrono::milliseconds quiet) {
  constexpr int kQuietProcessors = 8;
  constexpr int kMargin = 10;
  const int fewer = (kQuietProcessors + ProcessorsAvailable() - 1) / ProcessorsAvailable();
  return quiet * kMargin * std::max(fewer, 1);
}

}  // namespace Lumo::Testing
