// Starting the game from nothing, on a private Xvfb server with fresh home, settings and data
// folders: the time to its first window and to the first frame of the main menu, as the X server
// sees them, with the studio's title card left to run and skipped by one click. The peer is GNOME
// Mahjongg started alike, up to the first frame of its board; the ratio counters divide by its
// median. Each start is one repetition; the medians of five are the figures.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FreshFolders.h"
#include "VirtualScreen.h"

namespace {

using Clock = VirtualScreen::Clock;

constexpr const char* kMahjonggProgram = "/usr/games/gnome-mahjongg";
constexpr const char* kGameFolder = ZENTARIA_GAMEDATA;
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr int kRepetitions = 5;

struct Colour {
  int red;
  int green;
  int blue;
};

Colour PixelAt(XImage& frame, int x, int y) {
  const unsigned long pixel = XGetPixel(&frame, x, y);
  const auto channel = [pixel](unsigned long mask) { return static_cast<int>((pixel & mask) >> __builtin_ctzl(mask)); };
  return {channel(frame.red_mask), channel(frame.green_mask), channel(frame.blue_mask)};
}

// The main menu: the moon over the night sky and the "Change player" button, none of which the
// title card or the loading title show at those places.
bool ShowsMainMenu(XImage& frame) {
  if (frame.width < 1024 || frame.height < 768) return false;
  const Colour moon = PixelAt(frame, 792, 150);
  const Colour button = PixelAt(frame, 905, 60);
  const Colour sky = PixelAt(frame, 100, 100);
  return moon.red > 100 && moon.green > 100 && moon.blue > 100 && button.red + button.green + button.blue > 400 &&
         sky.blue > sky.red + 15;
}

// Anything drawn at all: the title card has started to fade in.
bool ShowsAnything(XImage& frame) {
  for (int y = 0; y < frame.height; y += 16) {
    for (int x = 0; x < frame.width; x += 16) {
      const Colour colour = PixelAt(frame, x, y);
      if (colour.red + colour.green + colour.blue > 24) return true;
    }
  }
  return false;
}

// The board: tile faces, nearly white, cover a good part of the window below its header bar. A
// window filled with its light theme colour alone covers nearly all of it instead.
bool ShowsMahjonggBoard(XImage& frame) {
  int samples = 0;
  int tile_face = 0;
  for (int y = frame.height / 8; y < frame.height; y += 4) {
    for (int x = 0; x < frame.width; x += 4) {
      const Colour colour = PixelAt(frame, x, y);
      ++samples;
      if (colour.red >= 220 && colour.green >= 220 && colour.blue >= 220) ++tile_face;
    }
  }
  const double share = samples > 0 ? static_cast<double>(tile_face) / samples : 0.0;
  return share > 0.15 && share < 0.7;
}

std::vector<std::string> StartEnvironment(const std::string& display, const FreshFolders& folders) {
  return {"PATH=/usr/bin:/bin:/usr/games", "LANG=C.UTF-8", "DISPLAY=" + display, "HOME=" + folders.Home(),
          "XDG_CONFIG_HOME=" + folders.Config(), "XDG_DATA_HOME=" + folders.Data(), "XDG_CACHE_HOME=" + folders.Cache(),
          "XDG_RUNTIME_DIR=" + folders.Runtime(),
          // No session bus: nothing may start a bus daemon that outlives the run.
          "DBUS_SESSION_BUS_ADDRESS=unix:path=" + folders.Runtime() + "/no-bus", "GSETTINGS_BACKEND=memory",
          "NO_AT_BRIDGE=1", "SDL_AUDIODRIVER=dummy"};
}

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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
  if (!folders.Made()) {
    state.SkipWithError("no temporary folder could be made");
    return std::nullopt;
  }
  if (screen.DisplayName().empty()) {
    state.SkipWithError("Xvfb could not be started (is the xvfb package installed?)");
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
BENCHMARK(BM_GnomeMahjonggStart)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_ZentariaStart, logos_shown, Logos::kShown)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->DisplayAggregatesOnly();
BENCHMARK_CAPTURE(BM_ZentariaStart, logos_skipped_by_one_click, Logos::kSkippedByOneClick)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->DisplayAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
