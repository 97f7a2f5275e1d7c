// A wait that gives up on what it waits for only once that has stopped advancing: it follows a
// measure of the work on the way (a program's processor time, a game's updates, a screen's
// pixels, a thread's wake-ups) and calls the event lost when the measure has stood still for
// the stall limit. A busy machine stretches the work but never stops it, so it fails no such
// wait; a wait whose measure keeps moving ends when the event comes, or at the CTest TIMEOUT,
// the backstop for a hang that keeps working.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>

namespace Lumo::Testing {

// How long what a test waits for may stand still before the wait calls it stuck: far beyond
// any pause of a working program (a page read from a busy disk, an answer from a busy X
// server), and longer as the run has fewer processors (Backstop).
std::chrono::milliseconds StallLimit();

// The processor time, in milliseconds, that the process and every process below it have used,
// with that of the children they have reaped: a wrapper (scripts/run-on-xvfb.sh, a shell) and
// the program it runs count as one. The threads that play sound on by themselves count
// nothing (SDL's sound devices, the music's feeder, the sound system's worker): they play on,
// silence included, while the program stands still, in a box nobody answers say.
// A thread that ended counts no more: the measure then steps back, which a watch takes for a
// move. -1 when the process is gone.
long long ProcessTreeTime(pid_t process);

// Whether the process has ended (gone, or a zombie not reaped yet).
bool ProcessEnded(pid_t process);

// The processor time, in milliseconds, that the threads of those entries ("<pid>/task/<tid>",
// as ThreadsOfTheProcess names them) have used: it stands still while they wait, even for a
// thread that wakes now and then only to look whether to go on. Threads gone count nothing.
long long ThreadsProcessorTime(const std::set<std::string>& threadEntries);

// How much the threads of those entries have run: their processor time in clock ticks and how
// often they were switched out, which counts each wake however short (a thread that runs a
// moment at a time may go uncharged by the ticks for long).
long long ThreadsActivity(const std::set<std::string>& threadEntries);

// The threads of this process but the calling one.
std::set<std::string> OtherThreadsOfTheProcess();

// The process of the X server of that display (":12"), from the lock file the server keeps;
// -1 when there is none.
pid_t XServerProcess(const std::string& display);

// Follows the measure of a wait: Advancing() at each look, Stalled() for the failure once it
// answered false. A wait that goes on for minutes says so on the standard error now and then,
// so that a test the TIMEOUT ends has named what it was waiting for.
class StallWatch {
 public:
  using Measure = std::function<long long()>;

  // `what`: the event waited for, as the failure names it ("the played program's end");
  // `measureName`: what the measure counts ("the program's processor time in ms").
  StallWatch(std::string what, std::string measureName, Measure measure,
             std::chrono::milliseconds limit = StallLimit());

  // Reads the measure: false once it has stood still for the limit.
  bool Advancing();
  // What was waited for, the measure's last value, the limit that ran out, the whole wait.
  std::string Stalled() const;

  std::chrono::milliseconds Limit() const { return limit_; }

 private:
  using Clock = std::chrono::steady_clock;

  std::string what_;
  std::string measureName_;
  Measure measure_;
  std::chrono::milliseconds limit_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point moved_ = start_;
  Clock::time_point read_ = start_;
  Clock::duration nextNote_ = std::chrono::minutes(1);
  long long last_;
};

// The watch of a started program: its processor time, with that of the processes it starts.
StallWatch ProgramWatch(pid_t program, const std::string& what);

// Tries to reach the X server of DISPLAY by the attempt given, again every 200 ms while the
// server works (its processor time moves): one on a busy machine may take a moment before it
// takes clients. False once it has stood still for the stall limit without taking the test.
bool ReachDisplay(const std::function<bool()>& attempt);

// Looks at the condition every pause until it holds (true); false once the watch has seen its
// measure stand still for its limit.
template <typename Condition>
bool WaitWhileAdvancing(StallWatch& watch, Condition done,
                        std::chrono::milliseconds pause = std::chrono::milliseconds(20)) {
  while (!done()) {
    if (!watch.Advancing()) return done();
    std::this_thread::sleep_for(pause);
  }
  return true;
}

}  // namespace Lumo::Testing
