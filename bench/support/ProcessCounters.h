// What the kernel counts of a running process: the processor time of all its threads (from
// /proc/<pid>/stat, and each thread's from the scheduler's count) and its resident and
// proportional set sizes (from /proc/<pid>/smaps_rollup).
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>

// The processor time the process has used so far, all its threads, in seconds; nothing once it
// has ended.
std::optional<double> ProcessorSeconds(pid_t pid);

// Each live thread's time on a processor so far, in nanoseconds, by thread id, as the scheduler
// counts it (/proc/<pid>/task/<tid>/schedstat). The process's own figure above comes in clock
// ticks of 10 ms, which quantise a window of 2.5 s to 4 ms a second.
struct ThreadTimes {
  std::map<std::string, unsigned long long> nanoseconds;
};

// Nothing once the process has ended.
std::optional<ThreadTimes> ThreadTimesOf(pid_t pid);

// The processor time the process used between two readings, in seconds: what each thread
// alive at the second used since the first (all of it for a thread started between them). A
// thread that ended between them takes its time there along, which can only make the figure
// smaller.
double ProcessorSecondsBetween(const ThreadTimes& before, const ThreadTimes& after);

struct MemoryFigures {
  double rss_mb = 0;
  // Shared pages count in part, by the number of processes that map them.
  double pss_mb = 0;
};

// Nothing once the process has ended.
std::optional<MemoryFigures> MemoryOf(pid_t pid);
