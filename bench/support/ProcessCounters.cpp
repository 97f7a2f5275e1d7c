/*
 * Parses a process's text files under /proc into processor time and memory figures. ThreadTimesOf
 * takes one reading per call, and two readings of the same process, earlier first, go to
 * ProcessorSecondsByThreadName, whose per-name results ProcessorSecondsBetween adds up.
 * ProcessorSeconds also serves ThreadTimesOf as its test that the process is still running. No
 * state is kept between calls.
 */
#include "ProcessCounters.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

std::optional<double> ProcessorSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  // The program's name, in parentheses, may hold spaces: the fields are counted from its end.
  const size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(nameEnd + 1));
  // Fields 3 to 13 (state to cmajflt), then utime and stime in clock ticks.
  std::string state;
  fields >> state;
  std::string skipped;
  // The state was field 3, so ten more words are skipped to leave the stream at utime, field 14.
  for (int field = 4; field <= 13; ++field) fields >> skipped;
  unsigned long long user = 0;
  unsigned long long system = 0;
  fields >> user >> system;
  // An ended process keeps its stat file until its parent reaps it, so a readable line is not
  // enough: the state must be neither zombie nor dead.
  if (!fields || state == "Z" || state == "X") return std::nullopt;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<ThreadTimes> ThreadTimesOf(pid_t pid) {
  const std::string task = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  ThreadTimes times;
  for (const auto& thread : std::filesystem::directory_iterator(task, error)) {
    const std::string id = thread.path().filename().string();
    std::ifstream schedstat(thread.path() / "schedstat");
    ThreadTimes::Thread figures;
    // A thread that ended since the folder was read is left out.
    if (!(schedstat >> figures.nanoseconds)) continue;
    if (id == std::to_string(pid)) {
      figures.name = "main";
    } else {
      std::ifstream comm(thread.path() / "comm");
      std::getline(comm, figures.name);
    }
    times.threads[id] = std::move(figures);
  }
  // Checked after the loop, so a process that ended while its threads were being read yields
  // nothing instead of a partial reading.
  if (error || !ProcessorSeconds(pid)) return std::nullopt;
  return times;
}

std::map<std::string, double> ProcessorSecondsByThreadName(const ThreadTimes& before, const ThreadTimes& after) {
  std::map<std::string, double> seconds;
  for (const auto& [id, now] : after.threads) {
    const auto earlier = before.threads.find(id);
    const unsigned long long was = earlier == before.threads.end() ? 0 : earlier->second.nanoseconds;
    // The min keeps the unsigned subtraction from wrapping when an id's count is lower than
    // before, which then adds 0. A thread at 3,000,000,000 ns and later 5,000,000,000 ns adds 2.0
    // s.
    seconds[now.name] += static_cast<double>(now.nanoseconds - std::min(now.nanoseconds, was)) / 1e9;
  }
  return seconds;
}

double ProcessorSecondsBetween(const ThreadTimes& before, const ThreadTimes& after) {
  double sum = 0;
  for (const auto& [name, seconds] : ProcessorSecondsByThreadName(before, after)) sum += seconds;
  return sum;
}

std::optional<MemoryFigures> MemoryOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::optional<double> rss_kb;
  std::optional<double> pss_kb;
  std::string key;
  double kb = 0;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    // Skips lines whose second word is not a number, such as the address range at the top.
    if (!(fields >> key >> kb)) continue;
    if (key == "Rss:") rss_kb = kb;
    if (key == "Pss:") pss_kb = kb;
  }
  // A file that cannot be opened leaves both unset, as the loop never runs. The kernel's kB become
  // MB by 1024: 2048 gives 2.0.
  if (!rss_kb || !pss_kb) return std::nullopt;
  return MemoryFigures{*rss_kb / 1024.0, *pss_kb / 1024.0};
}
