// What the kernel counts of a running process: the processor time of all its threads (from
// /proc/<pid>/stat) and its resident and proportional set sizes (from /proc/<pid>/smaps_rollup).
#pragma once

#include <sys/types.h>

#include <optional>

// The processor time the process has used so far, all its threads, in seconds; nothing once it
// has ended.
std::optional<double> ProcessorSeconds(pid_t pid);

struct MemoryFigures {
  double rss_mb = 0;
  // Shared pages count in part, by the number of processes that map them.
  double pss_mb = 0;
};

// Nothing once the process has ended.
std::optional<MemoryFigures> MemoryOf(pid_t pid);
