#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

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

// Whether the thread of that entry is asleep in the kernel's wait on a futex (a condition or a
// lock of the standard library), rather than running, ready to run or asleep elsewhere.
inline bool WaitsOnAFutex(const std::string& threadEntry) {
  std::ifstream stat("/proc/" + threadEntry + "/stat");
  std::string line;
  std::getline(stat, line);
  // The state follows the command name, which is in parentheses and may hold blanks.
  const size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'S') return false;
  std::ifstream call("/proc/" + threadEntry + "/syscall");
  long number = -1;
  return (call >> number) && number == SYS_futex;
}

}  // namespace Lumo::Testing
