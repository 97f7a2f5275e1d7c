/*
 * Collects enter and leave events for named sections and turns them into a timing report. Events
 * wait in a queue until a flush applies them to the per-section records. Computing the results
 * flushes once more, stops recording and converts ticks to milliseconds, and has to come before
 * the report is read. A reset begins a new run but keeps the tick rate already measured.
 */
#include "engine/base/Profiler.h"

#include "engine/base/FormatText.h"
#include "engine/base/SystemClock.h"

namespace Lumo {

void SectionProfiler::Reset(bool leaveOff) {
  records_.clear();
  queue_.clear();
  overhead_ = 0;
  recording_ = !leaveOff;
  // Read last, so that the time spent clearing does not count towards the run.
  startTick_ = stamps_.Nanoseconds();
}

void SectionProfiler::QueueEvent(const char* section, bool start) {
  if (recording_) queue_.push_back({section, stamps_.Nanoseconds(), start});
}

void SectionProfiler::FlushEvents() {
  const std::uint64_t before = stamps_.Nanoseconds();
  for (const ProfilerEvent& event : queue_) ApplyEvent(event);
  queue_.clear();
  overhead_ += stamps_.Nanoseconds() - before;
}

void SectionProfiler::ApplyEvent(const ProfilerEvent& event) {
  if (event.start) {
    // The first entry creates the record. The map ignores letter case, so "Draw" and "draw" share
    // one.
    ProfileRecord& record = records_[event.section];
    ++record.calls;
    // Only the step from depth 0 to 1 sets the start: entries at 10 and 20 with exits at 30 and 50
    // make two calls but one span of 40 ticks.
    if (++record.depth == 1) record.startTick = event.tick;
    return;
  }
  const auto found = records_.find(event.section);
  // An exit whose entry came before a reset may find no record and is dropped.
  if (found == records_.end()) return;
  ProfileRecord& record = found->second;
  if (--record.depth == 0) {
    const std::uint64_t duration = event.tick - record.startTick;
    record.accumulatedTicks += duration;
    if (static_cast<double>(duration) > record.longest) record.longest = static_cast<double>(duration);
  }
}

void SectionProfiler::ComputeResults() {
  const std::uint64_t now = stamps_.Nanoseconds();
  FlushEvents();
  recording_ = false;
  if (tickRate_ <= 0) {
    // The 10 ms wait falls after `now` was read, so it does not lengthen the total.
    tickRate_ = MeasureTickRate(stamps_, reference_);
    // Keeps the divisions below from dividing by zero when the stamp clock did not advance.
    if (tickRate_ <= 0) tickRate_ = 1;
  }
  const double rate = static_cast<double>(tickRate_);
  const auto elapsed = static_cast<std::int64_t>(now - startTick_) - static_cast<std::int64_t>(overhead_);
  totalMs_ = static_cast<double>(elapsed) * 1000 / rate;
  for (auto& [name, record] : records_) {
    record.totalMs = static_cast<double>(record.accumulatedTicks) * 1000 / rate;
    record.longest = record.longest * 1000 / rate;
  }
}

std::string SectionProfiler::ReportText() const {
  std::string report = FormatText("Total Time: %.2f\n", totalMs_);
  for (const auto& [name, record] : records_) {
    // Records are created only by an entry, which also counts a call, so the average never divides
    // by zero. A section running inside another counts in both, so the shares can add up to more
    // than 100.
    report +=
        FormatText("%s (%d calls, %%%.2f time): %.2f (%.2f avg, %.2f longest)\n", name.c_str(), record.calls,
                   record.totalMs / totalMs_ * 100, record.totalMs, record.totalMs / record.calls, record.longest);
  }
  return report;
}

std::int64_t MeasureTickRate(Clock& stamps, Clock& reference) {
  // Raising the thread's priority for the measurement is left out: an ordinary process
  // cannot raise it here, and 10 ms of busy waiting is short enough to run undisturbed.
  constexpr std::uint64_t kMeasuredNs = 10'000'000;
  const std::uint64_t target = reference.Nanoseconds() + kMeasuredNs;
  const std::uint64_t first = stamps.Nanoseconds();
  while (reference.Nanoseconds() < target) {
  }
  const std::uint64_t ticks = stamps.Nanoseconds() - first;
  // The wait is a hundredth of a second: 10,000,000 ticks counted make 1,000,000,000 per second.
  return static_cast<std::int64_t>(ticks) * 100;
}

SectionProfiler& GlobalProfiler() {
  // Declared before the profiler, which keeps references to it: statics are destroyed in reverse
  // order, so the clock outlives its user.
  static SystemClock clock;
  static SectionProfiler profiler(clock, clock);
  return profiler;
}

void ResetProfiler(bool leaveOff) { GlobalProfiler().Reset(leaveOff); }
bool IsProfilerOn() { return GlobalProfiler().IsOn(); }
void FlushProfilerEvents() { GlobalProfiler().FlushEvents(); }
void ComputeProfilerResults() { GlobalProfiler().ComputeResults(); }
std::string ProfilerReportText() { return GlobalProfiler().ReportText(); }

}  // namespace Lumo
