#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace Lumo::Testing {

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

}  // namespace Lumo::Testing
