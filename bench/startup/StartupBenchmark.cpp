// Starting the game from nothing, on a private Xvfb server with fresh home, settings and data
// folders: the time to its first window and to the first frame of the main menu, as the X server
// sees them, with the studio's title card left to run and skipped by one click. The peer is GNOME
// Mahjongg started alike, up to the first frame of its board; the ratio counters divide by its
// median. Each start is one repetition; the medians of five are the figures.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Figures.h"
#include "FreshFolders.h"
#include "ProgramStarts.h"
#include "VirtualScreen.h"

namespace {

using Clock = VirtualScreen::Clock;
using LumoBench::Median;
using LumoBench::Milliseconds;

constexpr const char* kGameFolder = ZENTARIA_GAMEDATA;
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr int kRepetitions = 5;

// GNOME Mahjongg's times from its own benchmark, read by the game's for the ratios.
std::vector<double> mahjongg_window_ms;
std::vector<double> mahjongg_frame_ms;

struct StartTimes {
  double window_ms;
  double frame_ms;
};

enum class Logos { kShown, kSkippedByOneClick };

// One start: the program runs until its target frame shows or the limit passes, and always ends.
std::optional<StartTimes> MeasureStart(benchmark::State& state, const std::string& program, const std::string& folder,
                                       const VirtualScreen::FrameTest& target, Logos logos) {
  FreshFolders folders;
  VirtualScreen screen;
  if (const std::string why = WhyNoStart(folders, screen); !why.empty()) {
    state.SkipWithError(why.c_str());
    return std::nullopt;
  }
  const Clock::time_point launched = Clock::now();
  ChildProcess child(program, {}, StartEnvironment(screen.DisplayName(), folders), folder);
  if (!child.Started()) {
    state.SkipWithError(("could not start " + program).c_str());
    return std::nullopt;
  }
  const Clock::time_point deadline = launched + kStartLimit;
  Clock::time_point mapped;
  ScreenArea area;
  if (!screen.WaitForFirstWindow(deadline, mapped, area)) {
    state.SkipWithError((program + " showed no window").c_str());
    return std::nullopt;
  }
  if (logos == Logos::kSkippedByOneClick) {
    Clock::time_point drawn;
    if (!screen.WaitForFrame(area, ShowsAnything, deadline, drawn)) {
      state.SkipWithError((program + " drew nothing").c_str());
      return std::nullopt;
    }
    screen.ClickAt(area.x + area.width / 2, area.y + area.height / 2);
  }
  Clock::time_point shown;
  if (!screen.WaitForFrame(area, target, deadline, shown)) {
    state.SkipWithError((program + " never showed its first screen").c_str());
    return std::nullopt;
  }
  return StartTimes{Milliseconds(mapped - launched), Milliseconds(shown - launched)};
}

void BM_GnomeMahjonggStart(benchmark::State& state) {
  if (access(kMahjonggProgram, X_OK) != 0) {
    state.SkipWithError("gnome-mahjongg is not installed (make bench installs it)");
    return;
  }
  for (auto _ : state) {
    const std::optional<StartTimes> times =
        MeasureStart(state, kMahjonggProgram, "/", ShowsMahjonggBoard, Logos::kShown);
    if (!times) return;
    state.SetIterationTime(times->frame_ms / 1000.0);
    state.counters["window_ms"] = times->window_ms;
    mahjongg_window_ms.push_back(times->window_ms);
    mahjongg_frame_ms.push_back(times->frame_ms);
  }
}

void BM_ZentariaStart(benchmark::State& state, Logos logos) {
  const std::string program = std::string(kGameFolder) + "/zentaria";
  if (access(program.c_str(), X_OK) != 0) {
    state.SkipWithError("the game is not built");
    return;
  }
  for (auto _ : state) {
    const std::optional<StartTimes> times = MeasureStart(state, program, kGameFolder, ShowsMainMenu, logos);
    if (!times) return;
    state.SetIterationTime(times->frame_ms / 1000.0);
    state.counters["window_ms"] = times->window_ms;
    if (!mahjongg_frame_ms.empty()) {
      state.counters["window_ratio"] = times->window_ms / Median(mahjongg_window_ms);
      state.counters["frame_ratio"] = times->frame_ms / Median(mahjongg_frame_ms);
    }
  }
}

// The peer runs first so that the game's ratios can divide by its medians.
BENCHMARK(BM_GnomeMahjonggStart)->Apply(WholeProgramRuns<kRepetitions>);
BENCHMARK_CAPTURE(BM_ZentariaStart, logos_shown, Logos::kShown)->Apply(WholeProgramRuns<kRepetitions>);
BENCHMARK_CAPTURE(BM_ZentariaStart, logos_skipped_by_one_click, Logos::kSkippedByOneClick)
    ->Apply(WholeProgramRuns<kRepetitions>);

}  // namespace

BENCHMARK_MAIN();
