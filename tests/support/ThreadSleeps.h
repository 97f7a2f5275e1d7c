#pragma once

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace Lumo::Testing {

// The entries of the process's threads, as VoluntarySleeps takes them.
inline std::set<std::string> ThreadsOfTheProcess() {
  const std::string process = std::to_string(::getpid());
  std::set<std::string> threads;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    threads.insert(process + "/task/" + entry.path().filename().string());
  }
  return threads;
}

// The threads of the process before a part under test starts one of its own. ThreadSanitizer
// starts a thread of its own beside the process's first: one started and ended here first
// makes sure that one is among them.
inline std::set<std::string> ThreadsBeforeAStart() {
  std::thread([] {}).join();
  return ThreadsOfTheProcess();
}

// The entry of a thread that is not among those taken before (ThreadsBeforeAStart): the one a
// part under test started since.
inline std::string ThreadStartedSince(const std::set<std::string>& before) {
  for (const auto& thread : ThreadsOfTheProcess()) {
    if (!before.contains(thread)) return thread;
  }
  return "";
}

// The calling thread's entry in /proc, for VoluntarySleeps.
inline std::string ThisThreadEntry() { return std::filesystem::read_symlink("/proc/thread-self").string(); }

// How often the thread of that entry ("<pid>/task/<tid>") went to sleep of its own accord:
// each is a wake-up to come, so the count of a thread that sleeps on stands still.
inline long VoluntarySleeps(const std::string& threadEntry) {
  std::ifstream status("/proc/" + threadEntry + "/status");
  const std::string key = "voluntary_ctxt_switches:";
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(key)) return std::stol(line.substr(key.size()));
  }
  return -1;
}

// How a thread asleep in the kernel's wait on a futex waits: the value it expects to find there
// (a join expects the id of the thread it waits for); whether it gave the wait a time limit, as
// a condition of the standard library waited on for a time does (a lock, a join or a condition
// waited on until it holds wait without one); and whether it waits for a lock, the C library's
// or a sanitizer's own, rather than for a condition or a join, which wait for a bit set.
struct FutexWait {
  unsigned long expected = 0;
  bool timed = false;
  bool lock = false;
};

// The futex wait the thread of that entry sleeps in; none while it runs, is ready to run or is
// asleep elsewhere.
inline std::optional<FutexWait> FutexWaitOf(const std::string& threadEntry) {
  std::ifstream stat("/proc/" + threadEntry + "/stat");
  std::string line;
  std::getline(stat, line);
  // The state follows the command name, which is in parentheses and may hold blanks.
  const size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'S') return std::nullopt;
  // The call's number, then its arguments: the futex's address, the operation, the value
  // expected, the time limit's address (0 for none).
  std::ifstream call("/proc/" + threadEntry + "/syscall");
  long number = -1;
  unsigned long address = 0;
  unsigned long operation = 0;
  FutexWait wait;
  unsigned long limit = 0;
  if (!(call >> number) || number != SYS_futex) return std::nullopt;
  if (!(call >> std::hex >> address >> operation >> wait.expected >> limit)) return std::nullopt;
  wait.timed = limit != 0;
  wait.lock = (operation & ~static_cast<unsigned long>(FUTEX_PRIVATE_FLAG | FUTEX_CLOCK_REALTIME)) == FUTEX_WAIT;
  return wait;
}

// Whether the thread of that entry is asleep in the kernel's wait on a futex for a condition or a
// join of the standard library, rather than for a lock, running, ready to run or asleep
// elsewhere.
inline bool WaitsForACondition(const std::string& threadEntry) {
  const std::optional<FutexWait> wait = FutexWaitOf(threadEntry);
  return wait && !wait->lock;
}

}  // namespace Lumo::Testing
