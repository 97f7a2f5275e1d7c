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
// counts it (/proc/<pid>/task/<tid>/schedstat), with the thread's name. The process's own
// figure above comes in clock ticks of 10 ms, which quantise a window of 2.5 s to 4 ms a second.
struct ThreadTimes {
  struct Thread {
    // "main" for the process's first thread; any other thread's name as the system shows it
    // (a thread nobody named carries the program's name).
    std::string name;
    unsigned long long nanoseconds = 0;
  };
  std::map<std::string, Thread> threads;
};

// Nothing once the process has ended.
std::optional<ThreadTimes> ThreadTimesOf(pid_t pid);

// The processor time the process used between two readings, in seconds: what each thread
// alive at the second used since the first (all of it for a thread started between them). A
// thread that ended between them takes its time there along, which can only make the figure
// smaller.
double ProcessorSecondsBetween(const ThreadTimes& before, const ThreadTimes& after);
// The same, by thread name: the threads that share a name count together.
std::map<std::string, double> ProcessorSecondsByThreadName(const ThreadTimes& before, const ThreadTimes& after);

struct MemoryFigures {
  double rss_mb = 0;
  // Shared pages count in part, by the number of processes that map them.
  double pss_mb = 0;
};

// Nothing once the process has ended.
std::optional<MemoryFigures> MemoryOf(pid_t pid);
