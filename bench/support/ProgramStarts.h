// What the benchmarks that start programs share: how their runs are registered, the
// environment of a first start, and how the game's and GNOME Mahjongg's screens are told
// apart in frames read back from the X server.
#pragma once

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <string>
#include <vector>

#include "FreshFolders.h"
#include "VirtualScreen.h"
#include "tests/support/ScreenFrames.h"

inline constexpr const char* kMahjonggProgram = "/usr/games/gnome-mahjongg";

// A benchmark of whole program runs: one run per repetition, timed by hand in milliseconds,
// shown as its aggregates only. For `BENCHMARK(...)->Apply(WholeProgramRuns<5>)`.
template <int repetitions>
void WholeProgramRuns(benchmark::internal::Benchmark* runs) {
  runs->Iterations(1)
      ->Repetitions(repetitions)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->DisplayAggregatesOnly();
}

// The environment of a start on that display with those folders as home, settings, data, cache
// and runtime folders: no session bus, no sound device.
std::vector<std::string> StartEnvironment(const std::string& display, const FreshFolders& folders);

// Anything drawn at all: the title card has started to fade in.
bool ShowsAnything(XImage& frame);
// GNOME Mahjongg's board: tile faces, nearly white, cover a good part of the window below its
// header bar.
bool ShowsMahjonggBoard(XImage& frame);

// Why a start cannot be measured with those folders and that screen; empty when it can.
std::string WhyNoStart(const FreshFolders& folders, const VirtualScreen& screen);
