/*
 * Collects each repetition's time per iteration while the console table is printed, then derives
 * medians and ratios from them. ReportRuns fills seconds_ and failed_ by benchmark name; Seconds
 * reads them, Ratio divides two of its results, and PrintRatio prints the outcome or the reason
 * there is none. The ratios therefore have to be asked for after the benchmarks have run, under
 * the same names they were registered with.
 */
#include "RatioReporter.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Figures.h"

namespace LumoBench {

RatioReporter::RatioReporter(TimeBase base, OutputOptions options) : ConsoleReporter(options), base_(base) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Aggregate rows (mean, median and so on) arrive here too and would distort the median if
    // taken as further repetitions.
    if (run.run_type != Run::RT_Iteration) continue;
    const std::string name = run.run_name.str();
    if (run.error_occurred || run.iterations <= 0) {
      failed_[name] = true;
      continue;
    }
    const double total = base_ == TimeBase::kCpu ? run.cpu_accumulated_time : run.real_accumulated_time;
    // The accumulated time covers the whole run: 2 s over 1000 iterations is stored as 0.002.
    seconds_[name].push_back(total / static_cast<double>(run.iterations));
  }
}

std::optional<double> RatioReporter::Seconds(const std::string& name) const {
  // Tested first because a failed benchmark may still have times in seconds_ from its good
  // repetitions.
  if (failed_.count(name) != 0) return std::nullopt;
  const auto found = seconds_.find(name);
  if (found == seconds_.end() || found->second.empty()) return std::nullopt;
  const double median = Median(found->second);
  // Written as a negation so that a NaN is turned away along with zero; Ratio can then divide
  // without a check of its own.
  if (!(median > 0.0)) return std::nullopt;
  return median;
}

std::optional<double> RatioReporter::Ratio(const std::string& ours, const std::string& peer) const {
  const auto mine = Seconds(ours);
  const auto theirs = Seconds(peer);
  if (!mine || !theirs) return std::nullopt;
  return *mine / *theirs;
}

void RatioReporter::PrintRatio(const std::string& label, const std::string& ours, const std::string& peer) const {
  if (const auto ratio = Ratio(ours, peer)) {
    std::printf("  %-40s %.2f\n", label.c_str(), *ratio);
    return;
  }
  // When both lack a time, ours is the one named.
  const std::string& missing = Seconds(ours) ? peer : ours;
  std::printf("  %-40s none: %s %s\n", label.c_str(), missing.c_str(),
              failed_.count(missing) != 0 ? "failed" : "did not run");
}

void RatioReporter::PrintTimeBase() const {
  size_t repetitions = 0;
  // Takes the largest count, as a benchmark with failed repetitions has fewer times stored.
  for (const auto& [name, times] : seconds_) repetitions = std::max(repetitions, times.size());
  std::printf("\nfrom %s, the median of %zu repetitions:\n",
              base_ == TimeBase::kCpu ? "the benchmark thread's CPU time"
                                      : "wall time (a driver's threads take part, so other work on the machine shows)",
              repetitions);
}

void Initialize(int argc, char** argv) {
  // Static, like the vector below, so that the argument strings and the array stay valid after
  // this function returns.
  static char repetitions[] = "--benchmark_repetitions=5";
  static std::vector<char*> arguments;
  arguments.assign(argv, argv + argc);
  const bool asked = std::getenv("BENCHMARK_REPETITIONS") != nullptr ||
                     std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
                       return std::string_view(argument).starts_with("--benchmark_repetitions");
                     });
  // Goes right after the program's name, ahead of the caller's own arguments.
  if (!asked) arguments.insert(arguments.begin() + 1, repetitions);
  int count = static_cast<int>(arguments.size());
  // Added after the count was taken: the array ends in a null pointer as argv does, but the count
  // leaves it out.
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
}

}  // namespace LumoBench
