// What a program costs while nothing on its screen changes: the processor time of all its
// threads (from /proc/<pid>/stat) per second, as a share of one core. Each program starts on a
// private Xvfb server with fresh folders and is brought to a still screen: the game at its main
// menu (the title card skipped by a click, a player's name given) and with the options dialog
// over that menu, the engine's demo with its background frozen so that nothing is dirty, and
// GNOME Mahjongg at its board as the peer. After a few seconds to settle, a few seconds are
// measured. The game's title card, which stands for a few seconds only and then gives way to
// the loading, is measured over the whole time it shows, its fades included. Each start is one
// repetition; the medians of three are the figures. The time column is processor time per
// second of wall time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "ChildProcess.h"
#include "FreshFolders.h"
#include "ProcessCounters.h"
#include "ProgramStarts.h"
#include "VirtualScreen.h"

namespace {

using Clock = VirtualScreen::Clock;
// Brings the program to the screen to measure; false when it never came.
using ReachScreen = std::function<bool(VirtualScreen& screen, const ScreenArea& area, Clock::time_point deadline)>;
// Lasts as long as the measured span; false when the screen left before its end.
using MeasuredSpan = std::function<bool(VirtualScreen& screen, const ScreenArea& area, Clock::time_point deadline)>;

constexpr const char* kGameFolder = ZENTARIA_GAMEDATA;
constexpr const char* kDemoProgram = LUMO_DEMO_PROGRAM;
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kSettle = std::chrono::seconds(3);
constexpr auto kMeasured = std::chrono::seconds(6);
constexpr int kRepetitions = 3;

// The demo's controls: the switch's signal panel (blue while off) and the "Freeze" checkbox.
constexpr int kDemoSignalX = 164;
constexpr int kDemoSignalY = 690;
constexpr int kDemoFreezeX = 312;
constexpr int kDemoFreezeY = 620;

// The main menu's "Options" button, and points that the options dialog's box covers over the
// night sky and the sea.
constexpr int kOptionsButtonX = 512;
constexpr int kOptionsButtonY = 558;
constexpr int kOptionsBoxX[] = {310, 720};
constexpr int kOptionsBoxY[] = {300, 450};
// How often the title card's end is looked for: reading the frame back costs the X server, which
// shares the processors with the game.
constexpr auto kCardLookInterval = std::chrono::milliseconds(20);

// One start brought to its screen: the program's processor time per second of wall time over
// the measured span. The program always ends.
std::optional<double> MeasureSpan(benchmark::State& state, const std::string& program, const std::string& folder,
                                  const ReachScreen& reach, const MeasuredSpan& span) {
  FreshFolders folders;
  VirtualScreen screen;
  if (const std::string why = WhyNoStart(folders, screen); !why.empty()) {
    state.SkipWithError(why.c_str());
    return std::nullopt;
  }
  ChildProcess child(program, {}, StartEnvironment(screen.DisplayName(), folders), folder);
  if (!child.Started()) {
    state.SkipWithError(("could not start " + program).c_str());
    return std::nullopt;
  }
  const Clock::time_point deadline = Clock::now() + kStartLimit;
  Clock::time_point mapped;
  ScreenArea area;
  if (!screen.WaitForFirstWindow(deadline, mapped, area)) {
    state.SkipWithError((program + " showed no window").c_str());
    return std::nullopt;
  }
  if (!reach(screen, area, deadline)) {
    state.SkipWithError((program + " never reached the screen to measure").c_str());
    return std::nullopt;
  }

  const std::optional<double> before = ProcessorSeconds(child.Pid());
  const Clock::time_point from = Clock::now();
  const bool stood = span(screen, area, deadline);
  const std::optional<double> after = ProcessorSeconds(child.Pid());
  const double wall = std::chrono::duration<double>(Clock::now() - from).count();
  if (!stood) {
    state.SkipWithError((program + " left its screen while it was measured").c_str());
    return std::nullopt;
  }
  if (!before || !after) {
    state.SkipWithError((program + " ended while it was measured").c_str());
    return std::nullopt;
  }
  return (*after - *before) / wall;
}

// A still screen: the pointer rests in the window's bottom left corner, away from every
// control, the program settles, and a few seconds are measured.
std::optional<double> MeasureIdle(benchmark::State& state, const std::string& program, const std::string& folder,
                                  const ReachScreen& still) {
  const ReachScreen settled = [&still](VirtualScreen& screen, const ScreenArea& area, Clock::time_point deadline) {
    if (!still(screen, area, deadline)) return false;
    screen.MoveTo(area.x + 4, area.y + area.height - 4);
    std::this_thread::sleep_for(kSettle);
    return true;
  };
  const MeasuredSpan rest = [](VirtualScreen&, const ScreenArea&, Clock::time_point) {
    std::this_thread::sleep_for(kMeasured);
    return true;
  };
  return MeasureSpan(state, program, folder, settled, rest);
}

// Measures once per run of the case and reports the processor share; a measurement that could
// not be taken has already said why and ends the case.
template <typename Measure>
void ReportEachRun(benchmark::State& state, Measure measure) {
  for (auto _ : state) {
    const std::optional<double> processorPerSecond = measure();
    if (!processorPerSecond) return;
    state.SetIterationTime(*processorPerSecond);
    state.counters["cpu_percent"] = *processorPerSecond * 100.0;
  }
}

bool Pause(std::chrono::milliseconds span) {
  std::this_thread::sleep_for(span);
  return true;
}

void BM_GnomeMahjonggAtItsBoard(benchmark::State& state) {
  if (access(kMahjonggProgram, X_OK) != 0) {
    state.SkipWithError("gnome-mahjongg is not installed (make bench installs it)");
    return;
  }
  const ReachScreen board = [](VirtualScreen& screen, const ScreenArea& area, Clock::time_point deadline) {
    Clock::time_point shown;
    return screen.WaitForFrame(area, ShowsMahjonggBoard, deadline, shown);
  };
  ReportEachRun(state, [&] { return MeasureIdle(state, kMahjonggProgram, "/", board); });
}

std::string GameProgram(benchmark::State& state) {
  const std::string program = std::string(kGameFolder) + "/zentaria";
  if (access(program.c_str(), X_OK) != 0) {
    state.SkipWithError("the game is not built");
    return "";
  }
  return program;
}

// The title card alone on the black window: its sides black, the card itself drawn.
bool ShowsTitleCard(XImage& frame) {
  if (frame.width < 1024 || frame.height < 768) return false;
  for (const auto& [x, y] : {std::pair{50, 384}, std::pair{970, 384}, std::pair{512, 60}, std::pair{512, 710}}) {
    const Colour side = PixelAt(frame, x, y);
    if (side.red + side.green + side.blue > 0) return false;
  }
  return ShowsAnything(frame);
}

// The options dialog's box over the main menu, which still shows around it.
bool ShowsOptionsDialog(XImage& frame) {
  if (!ShowsMainMenu(frame)) return false;
  for (int i = 0; i < 2; ++i) {
    const Colour box = PixelAt(frame, kOptionsBoxX[i], kOptionsBoxY[i]);
    if (box.blue >= box.red || box.red > 80) return false;
  }
  return true;
}

// The main menu after the title card, skipped by a click; the first start asks for a name,
// which is typed and taken with Return.
bool ReachMainMenu(VirtualScreen& screen, const ScreenArea& area, Clock::time_point deadline) {
  Clock::time_point shown;
  if (!screen.WaitForFrame(area, ShowsAnything, deadline, shown)) return false;
  screen.ClickAt(area.x + area.width / 2, area.y + area.height / 2);
  if (!screen.WaitForFrame(area, ShowsMainMenu, deadline, shown)) return false;
  // The name dialog flies in before it takes keys, and flies out after Return.
  Pause(std::chrono::milliseconds(1500));
  screen.Type("ann\n");
  return Pause(std::chrono::milliseconds(1500));
}

void BM_ZentariaStillMainMenu(benchmark::State& state) {
  const std::string program = GameProgram(state);
  if (program.empty()) return;
  ReportEachRun(state, [&] { return MeasureIdle(state, program, kGameFolder, ReachMainMenu); });
}

// The options dialog, opened by the menu's button and left open; the menu's scene runs on
// around it.
void BM_ZentariaOptionsOverMainMenu(benchmark::State& state) {
  const std::string program = GameProgram(state);
  if (program.empty()) return;
  const ReachScreen options = [](VirtualScreen& screen, const ScreenArea& area, Clock::time_point deadline) {
    if (!ReachMainMenu(screen, area, deadline)) return false;
    screen.ClickAt(area.x + kOptionsButtonX, area.y + kOptionsButtonY);
    Clock::time_point shown;
    return screen.WaitForFrame(area, ShowsOptionsDialog, deadline, shown);
  };
  ReportEachRun(state, [&] { return MeasureIdle(state, program, kGameFolder, options); });
}

// The title card left to run, from its first sight, early in its fade-in, until it has faded
// out or the title screen has come.
void BM_ZentariaTitleCard(benchmark::State& state) {
  const std::string program = GameProgram(state);
  if (program.empty()) return;
  const ReachScreen card = [](VirtualScreen& screen, const ScreenArea& area, Clock::time_point deadline) {
    Clock::time_point shown;
    return screen.WaitForFrame(area, ShowsAnything, deadline, shown);
  };
  const MeasuredSpan shown = [](VirtualScreen& screen, const ScreenArea& area, Clock::time_point deadline) {
    bool showing = true;
    while (showing && Clock::now() < deadline) {
      std::this_thread::sleep_for(kCardLookInterval);
      if (!screen.ReadFrame(area, [&showing](XImage& frame) { showing = ShowsTitleCard(frame); })) return false;
    }
    return !showing;
  };
  ReportEachRun(state, [&] { return MeasureSpan(state, program, kGameFolder, card, shown); });
}

bool ShowsDemo(XImage& frame) {
  if (frame.width < 1024 || frame.height < 768) return false;
  const Colour signal = PixelAt(frame, kDemoSignalX, kDemoSignalY);
  return signal.blue > 160 && signal.red < 64;
}

// The demo with its background frozen by its checkbox: nothing on the screen is dirty.
void BM_LumoDemoNothingDirty(benchmark::State& state) {
  const std::string program = kDemoProgram;
  if (access(program.c_str(), X_OK) != 0) {
    state.SkipWithError("the demo is not built");
    return;
  }
  const ReachScreen frozen = [](VirtualScreen& screen, const ScreenArea& area, Clock::time_point deadline) {
    Clock::time_point shown;
    if (!screen.WaitForFrame(area, ShowsDemo, deadline, shown)) return false;
    screen.ClickAt(area.x + kDemoFreezeX, area.y + kDemoFreezeY);
    return true;
  };
  const std::string folder = program.substr(0, program.rfind('/'));
  ReportEachRun(state, [&] { return MeasureIdle(state, program, folder, frozen); });
}

BENCHMARK(BM_GnomeMahjonggAtItsBoard)->Apply(WholeProgramRuns<kRepetitions>);
BENCHMARK(BM_ZentariaTitleCard)->Apply(WholeProgramRuns<kRepetitions>);
BENCHMARK(BM_ZentariaStillMainMenu)->Apply(WholeProgramRuns<kRepetitions>);
BENCHMARK(BM_ZentariaOptionsOverMainMenu)->Apply(WholeProgramRuns<kRepetitions>);
BENCHMARK(BM_LumoDemoNothingDirty)->Apply(WholeProgramRuns<kRepetitions>);

}  // namespace

BENCHMARK_MAIN();
