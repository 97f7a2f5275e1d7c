#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/TextConversion.h"

namespace Lumo {

// A section entered or left, as an instrumentation point queues it. The name is not
// copied: it must outlive the profiler run (a string literal).
struct ProfilerEvent {
  const char* section;
  std::uint64_t tick;
  bool start;
};

struct ProfileRecord {
  std::uint64_t startTick = 0;  // the tick of the outermost open entry
  std::uint64_t accumulatedTicks = 0;
  double totalMs = 0;
  double longest = 0;  // ticks while recording, milliseconds after the results
  int depth = 0;
  int calls = 0;
};

// Times named sections of code in the ticks of its time-stamp clock, whose rate it
// measures against a reference clock. Events are queued cheaply and applied at flush
// time; the flushes' own cost is taken off the total time. Nested entries of one section
// count as calls but are timed once, from the outermost entry to its exit. Main thread
// only.
class SectionProfiler {
 public:
  // Neither clock is owned.
  SectionProfiler(Clock& stamps, Clock& reference) : stamps_(stamps), reference_(reference) {}

  // Empties the records and the queue and restarts the clock; recording unless `leaveOff`.
  void Reset(bool leaveOff);
  bool IsOn() const { return recording_; }

  // Queues an event stamped now; nothing while not recording.
  void QueueEvent(const char* section, bool start);
  void QueueEvent(const ProfilerEvent& event) { queue_.push_back(event); }
  void FlushEvents();

  // Stops recording and turns the ticks into milliseconds. The tick rate is measured the
  // first time and kept.
  void ComputeResults();
  // "Total Time: 12.00\n" then one line per section, alphabetically:
  // "Draw (3 calls, %12.50 time): 1.50 (0.50 avg, 0.70 longest)\n".
  std::string ReportText() const;

  const std::map<std::string, ProfileRecord, LessNoCase>& Records() const { return records_; }
  double TotalMs() const { return totalMs_; }

 private:
  void ApplyEvent(const ProfilerEvent& event);

  Clock& stamps_;
  Clock& reference_;
  bool recording_ = false;
  std::uint64_t startTick_ = 0;
  std::uint64_t overhead_ = 0;
  std::int64_t tickRate_ = 0;
  double totalMs_ = 0;
  std::vector<ProfilerEvent> queue_;
  std::map<std::string, ProfileRecord, LessNoCase> records_;
};

// Ticks of the time-stamp clock per second, measured over 10 ms of busy waiting on the
// reference clock.
std::int64_t MeasureTickRate(Clock& stamps, Clock& reference);

// The program-wide profiler the developer keys drive, on the system's clock.
SectionProfiler& GlobalProfiler();
void ResetProfiler(bool leaveOff);
bool IsProfilerOn();
void FlushProfilerEvents();
void ComputeProfilerResults();
std::string ProfilerReportText();

}  // namespace Lumo
