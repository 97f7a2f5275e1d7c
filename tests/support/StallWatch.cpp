#include "StallWatch.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "Backstop.h"
#include "ThreadSleeps.h"

namespace Lumo::Testing {

namespace {

// The task's /proc stat line after its command name, which is in parentheses and may hold
// blanks: its state first. Empty when the task is gone.
std::string StatAfterName(const std::string& entry) {
  std::ifstream stat("/proc/" + entry + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? std::string() : line.substr(close + 2);
}

// The numbers of the task's stat line after its name: counted from the state at 0, the time the
// task ran in user and in kernel mode lie at 11 and 12, that of its reaped children at 13 and
// 14 (clock ticks). The state itself reads as 0. Empty when the task is gone.
std::vector<long long> StatFieldsAfterName(const std::string& entry) {
  std::istringstream rest(StatAfterName(entry));
  std::string state;
  if (!(rest >> state)) return {};
  std::vector<long long> fields{0};
  for (long long field = 0; fields.size() < 15 && rest >> field;) fields.push_back(field);
  return fields;
}

constexpr size_t kUserTime = 11;
constexpr size_t kSystemTime = 12;
constexpr size_t kReapedUserTime = 13;
constexpr size_t kReapedSystemTime = 14;

// Whether the task is a thread that plays sound on by itself, whatever the rest of the program
// does: SDL's sound device ("SDLAudioP1" and so on), which feeds the device, silence
// included; the music's feeder, which keeps the playing streams' rings full; the sound
// system's worker, which steps its fades and refills its streams.
bool PlaysOnByItself(const std::filesystem::path& task) {
  std::ifstream comm(task / "comm");
  std::string name;
  return std::getline(comm, name) && (name.starts_with("SDLAudio") || name == "MusicFeeder" || name == "SoundWorker");
}

// The clock ticks the process and those below it have used, their reaped children's too, but
// for their threads that play sound on by themselves. The threads' own counts are summed: the
// process's count is split between user and kernel time anew as any of its threads runs, and
// would move with the sound's threads even once their counts are taken off.
long long TreeTicks(pid_t process) {
  const std::vector<long long> fields = StatFieldsAfterName(std::to_string(process));
  if (fields.size() <= kReapedSystemTime) return -1;
  long long ticks = fields[kReapedUserTime] + fields[kReapedSystemTime];
  std::error_code error;
  const std::string tasks = "/proc/" + std::to_string(process) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    if (!PlaysOnByItself(task.path())) {
      const std::vector<long long> thread =
          StatFieldsAfterName(std::to_string(process) + "/task/" + task.path().filename().string());
      if (thread.size() > kSystemTime) ticks += thread[kUserTime] + thread[kSystemTime];
    }
    std::ifstream children(task.path() / "children");
    for (pid_t child = 0; children >> child;) ticks += std::max(TreeTicks(child), 0LL);
  }
  return ticks;
}

// The clock ticks the threads of those entries have used.
long long ThreadTicks(const std::set<std::string>& threadEntries) {
  long long ticks = 0;
  for (const std::string& entry : threadEntries) {
    const std::vector<long long> fields = StatFieldsAfterName(entry);
    if (fields.size() > kSystemTime) ticks += fields[kUserTime] + fields[kSystemTime];
  }
  return ticks;
}

std::string Seconds(std::chrono::steady_clock::duration span) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << std::chrono::duration<double>(span).count() << " s";
  return text.str();
}

}  // namespace

std::chrono::milliseconds StallLimit() { return Backstop(std::chrono::seconds(2)); }

long long ProcessTreeTime(pid_t process) {
  const long long ticks = TreeTicks(process);
  return ticks < 0 ? -1 : ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

bool ProcessEnded(pid_t process) {
  const std::string stat = StatAfterName(std::to_string(process));
  return stat.empty() || stat.front() == 'Z' || stat.front() == 'X';
}

long long ThreadsProcessorTime(const std::set<std::string>& threadEntries) {
  return ThreadTicks(threadEntries) * 1000 / ::sysconf(_SC_CLK_TCK);
}

long long ThreadsActivity(const std::set<std::string>& threadEntries) {
  long long activity = ThreadTicks(threadEntries);
  for (const std::string& entry : threadEntries) {
    std::ifstream status("/proc/" + entry + "/status");
    for (std::string line; std::getline(status, line);) {
      for (const std::string key : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
        if (line.starts_with(key)) activity += std::stoll(line.substr(key.size()));
      }
    }
  }
  return activity;
}

std::set<std::string> OtherThreadsOfTheProcess() {
  std::set<std::string> threads = ThreadsOfTheProcess();
  threads.erase(ThisThreadEntry());
  return threads;
}

pid_t XServerProcess(const std::string& display) {
  const size_t colon = display.find(':');
  if (colon == std::string::npos) return -1;
  const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
  std::ifstream lock("/tmp/.X" + number + "-lock");
  pid_t server = -1;
  return lock >> server ? server : -1;
}

StallWatch::StallWatch(std::string what, std::string measureName, Measure measure, std::chrono::milliseconds limit)
    : what_(std::move(what)),
      measureName_(std::move(measureName)),
      measure_(std::move(measure)),
      limit_(limit),
      last_(measure_()) {}

bool StallWatch::Advancing() {
  // A measure may read a few files of /proc: a wait that looks at its event often reads it only
  // now and then, far more often than the limit still.
  constexpr auto kReadEvery = std::chrono::milliseconds(100);
  const Clock::time_point now = Clock::now();
  if (now - read_ >= kReadEvery) {
    read_ = now;
    const long long value = measure_();
    if (value != last_) {
      last_ = value;
      moved_ = now;
    }
  }
  if (now - start_ >= nextNote_) {
    nextNote_ *= 2;
    std::fprintf(stderr, "still waiting for %s after %s: %s at %lld, last moved %s ago\n", what_.c_str(),
                 Seconds(now - start_).c_str(), measureName_.c_str(), last_, Seconds(now - moved_).c_str());
  }
  return now - moved_ < limit_;
}

std::string StallWatch::Stalled() const {
  std::ostringstream text;
  text << "gave up waiting for " << what_ << ": " << measureName_ << " stood at " << last_ << " for "
       << Seconds(Clock::now() - moved_) << ", past the stall limit of " << Seconds(limit_) << " (on "
       << ProcessorsAvailable() << " processors), after " << Seconds(Clock::now() - start_) << " of waiting";
  return text.str();
}

StallWatch ProgramWatch(pid_t program, const std::string& what) {
  return StallWatch(what, "the program's processor time in ms", [program] { return ProcessTreeTime(program); });
}

bool ReachDisplay(const std::function<bool()>& attempt) {
  const char* display = std::getenv("DISPLAY");
  const pid_t server = XServerProcess(display ? display : "");
  StallWatch watch("the X server of DISPLAY to take the test", "the server's processor time in ms",
                   [server] { return ProcessTreeTime(server); });
  if (WaitWhileAdvancing(watch, attempt, std::chrono::milliseconds(200))) return true;
  std::fprintf(stderr, "%s\n", watch.Stalled().c_str());
  return false;
}

}  // namespace Lumo::Testing
