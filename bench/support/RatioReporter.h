#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace LumoBench {

// Which time of a run a figure comes from. CPU time where the measured work runs on the
// benchmark's own thread: other work on the machine barely moves it. Wall time where a
// driver's threads take part (their CPU time is not the benchmark thread's), which other
// work on the machine does move.
enum class TimeBase { kCpu, kWall };

// Prints the runs as the console reporter does and keeps, per benchmark, the median of its
// repetitions' times per iteration, so that the program can print ratios after the table.
// A benchmark of which any repetition failed has no time, and nothing is derived from it.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(TimeBase base, OutputOptions options = OO_Defaults);

  void ReportRuns(const std::vector<Run>& runs) override;

  // Seconds per iteration: the median over the repetitions; none for a benchmark that did not
  // run or failed in any repetition.
  std::optional<double> Seconds(const std::string& name) const;
  // ours / peer; none when either has no time.
  std::optional<double> Ratio(const std::string& ours, const std::string& peer) const;
  // "  <label> <ratio>" with two decimals, or the reason there is none.
  void PrintRatio(const std::string& label, const std::string& ours, const std::string& peer) const;
  // A line saying which time the figures come from and how many repetitions they are the
  // median of.
  void PrintTimeBase() const;

 private:
  TimeBase base_;
  std::map<std::string, std::vector<double>> seconds_;
  std::map<std::string, bool> failed_;
};

// benchmark::Initialize with five repetitions of each benchmark, unless the command line or
// BENCHMARK_REPETITIONS asks for another count: one run on a busy machine can be far off.
void Initialize(int argc, char** argv);

}  // namespace LumoBench
