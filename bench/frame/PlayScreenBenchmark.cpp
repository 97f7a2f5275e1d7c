// The game's own play screen in this process, under the benchmark program's offscreen video
// driver, with fresh settings and data folders: a classic level in play with the background in
// the middle of its cross-fade and a particle burst always running. Measured: one whole frame
// (an update of the widget tree, a full repaint and the present) on the 2-D and the 3-D path;
// and, first, while nothing on the board moves yet, the processor time the application's own
// paced frame loop takes per second of wall time, all threads, as a share of one core.
#include "PlayScreenBenchmark.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "FreshFolders.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/EffectMultiply.h"
#include "fx/ObjectsManager.h"
#include "game/app/Transition.h"
#include "game/main/GameApp.h"
#include "game/main/GameAppContext.h"
#include "game/main/ScreenTransitions.h"
#include "game/play/BoardWidjet.h"
#include "game/play/PlayState.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/UserNameDialog.h"
#include "platform/Window.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/SimpleGameInProgress.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kGameFolder = LUMO_GAMEDATA_DIR;
constexpr int kNameDialogId = 101;
constexpr int kClassicGameType = 0;
// A new burst of particles this often, in frames, so that one is always running.
constexpr int kBurstEvery = 60;
constexpr auto kStartLimit = std::chrono::seconds(120);
constexpr auto kIdleSettle = std::chrono::seconds(1);
constexpr auto kIdleMeasured = std::chrono::seconds(4);

// The application with its board in play, or why there is none.
struct PlayScene {
  FreshFolders folders;
  std::unique_ptr<Lumo::GameApp> app;
  std::string failure;
  int frames = 0;
  bool crossFading = false;

  Lumo::BoardWidjet_t* Board() const { return static_cast<Lumo::BoardWidjet_t*>(app->Screen(Lumo::kPlayScreen)); }
};

std::unique_ptr<PlayScene> gPlay;

// Steps the application's own frame loop until the condition holds or the time is up.
template <typename Condition>
bool PumpUntil(Lumo::GameApp& app, Condition done, Clock::duration limit = kStartLimit) {
  const Clock::time_point end = Clock::now() + limit;
  bool updated = false;
  while (Clock::now() < end && app.PumpStep(updated)) {
    if (done()) return true;
  }
  return done();
}

void PumpFor(Lumo::GameApp& app, Clock::duration span) {
  PumpUntil(
      app, [] { return false; }, span);
}

// A first start: the player named at the main menu, then given a simple-mode game whose first
// level is in progress, which the main menu's continue leads to.
std::string BringToPlay(PlayScene& scene) {
  const std::pair<const char*, std::string> folders[] = {{"HOME", scene.folders.Home()},
                                                         {"XDG_CONFIG_HOME", scene.folders.Config()},
                                                         {"XDG_DATA_HOME", scene.folders.Data()},
                                                         {"XDG_CACHE_HOME", scene.folders.Cache()},
                                                         {"XDG_RUNTIME_DIR", scene.folders.Runtime()}};
  for (const auto& [name, folder] : folders) ::setenv(name, folder.c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);

  scene.app = std::make_unique<Lumo::GameApp>(kGameFolder, "en");
  Lumo::GameApp& app = *scene.app;
  app.SetUpApplication();
  if (!app.MainWindow()) return "the game opened no window";
  app.MainWindow()->Show(true);
  app.inMainLoop = true;

  Lumo::UserNameDialog* name = nullptr;
  if (!PumpUntil(app, [&] {
        name = dynamic_cast<Lumo::UserNameDialog*>(app.FindDialog(kNameDialogId));
        return name && name->state == Lumo::kShown && app.widgetManager->FocusWidget() == name->EditField();
      })) {
    return "the main menu never asked for a name";
  }
  const uint32_t window = SDL_GetWindowID(static_cast<SDL_Window*>(app.MainWindow()->NativeHandle()));
  Lumo::Testing::PushText(window, "Ann");
  Lumo::Testing::PushKeyPress(window, SDLK_RETURN, SDL_SCANCODE_RETURN);
  if (!PumpUntil(app, [&] { return !app.FindDialog(kNameDialogId); })) return "the name dialog never closed";

  if (!StartSimpleGameInProgress(app.Profiles())) return "no simple game could be put in progress";

  app.SwitchScreen(Lumo::Transition::kMainToPlay);
  if (!PumpUntil(app, [&] {
        const Lumo::BoardWidjet_t* board = scene.Board();
        return board && board->visible && board->State() == Lumo::PlayState::kPlaying;
      })) {
    return "the play screen never reached play";
  }
  Lumo::BoardWidjet_t& board = *scene.Board();
  if (board.GameType() != kClassicGameType) return "the level is not of the classic game type";
  return "";
}

// A short turn makes the next cross-fade start soon; the fade itself then runs for a minute.
std::string StartCrossFade(PlayScene& scene) {
  Lumo::GameApp& app = *scene.app;
  Lumo::BackgroundFader& fader = scene.Board()->Fader();
  fader.SetTimes(0.5f, 90, 60);
  const int before = fader.State();
  if (!PumpUntil(
          app, [&] { return fader.State() != before; }, std::chrono::seconds(10))) {
    return "the background never began to cross-fade";
  }
  scene.crossFading = true;
  return "";
}

void AddBurst(const Lumo::GameApp& app, Lumo::BoardWidjet_t& board) {
  board.Effects().RemovalEffects().Add(std::make_unique<Lumo::EffectMultiply>(app.Context(), 512, 384, 0));
}

// The path the frames take; false with the reason given when the switch did not take.
bool UsePath(benchmark::State& state, bool threeD) {
  if (!gPlay || !gPlay->failure.empty()) {
    state.SkipWithError(gPlay ? gPlay->failure.c_str() : "no play screen");
    return false;
  }
  Lumo::GameApp& app = *gPlay->app;
  if (app.HardwareRenderingActive() != threeD) app.SwitchHardwareRendering(threeD, true);
  if (app.HardwareRenderingActive() != threeD) {
    state.SkipWithError(threeD ? "the 3-D path does not open here" : "the 2-D path does not open here");
    return false;
  }
  return true;
}

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The loop's own thread. Where the 3-D path has no graphics processor (a software rasteriser
// draws its frames on threads of its own) this is the part a graphics processor leaves on the
// processor.
double LoopThreadSeconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return time.tv_sec + time.tv_nsec / 1e9;
}

// The application's own paced loop on the still board, before the frame cases set the
// background fading and the particles bursting: processor time of the whole process per
// second of wall time, as the run's time, and in percent of a core as a counter.
void PlayScreenIdleShare(benchmark::State& state, bool threeD) {
  if (!UsePath(state, threeD)) return;
  Lumo::GameApp& app = *gPlay->app;
  for (auto _ : state) {
    PumpFor(app, kIdleSettle);
    const double before = ProcessSeconds();
    const double loopBefore = LoopThreadSeconds();
    const int drawsBefore = app.Timing().drawCount;
    const int presentsBefore = app.Timing().presentCount;
    const Clock::time_point from = Clock::now();
    PumpFor(app, kIdleMeasured);
    const double wall = std::chrono::duration<double>(Clock::now() - from).count();
    const double share = (ProcessSeconds() - before) / wall;
    state.SetIterationTime(share);
    state.counters["cpu_percent"] = share * 100.0;
    state.counters["loop_thread_percent"] = (LoopThreadSeconds() - loopBefore) / wall * 100.0;
    state.counters["draws_per_second"] = (app.Timing().drawCount - drawsBefore) / wall;
    state.counters["presents_per_second"] = (app.Timing().presentCount - presentsBefore) / wall;
  }
}

void PlayScreenIdleCpu(benchmark::State& state) { PlayScreenIdleShare(state, false); }
BENCHMARK(PlayScreenIdleCpu)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void PlayScreenIdleCpu3D(benchmark::State& state) { PlayScreenIdleShare(state, true); }
BENCHMARK(PlayScreenIdleCpu3D)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame as the loop makes it when everything on the screen is dirty.
void PlayScreenFrames(benchmark::State& state, bool threeD) {
  if (!UsePath(state, threeD)) return;
  Lumo::GameApp& app = *gPlay->app;
  Lumo::BoardWidjet_t& board = *gPlay->Board();
  Lumo::DDInterface& display = *app.DisplayInterface();
  if (!gPlay->crossFading) {
    if (const std::string failure = StartCrossFade(*gPlay); !failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  for (auto _ : state) {
    if (gPlay->frames++ % kBurstEvery == 0) AddBurst(app, board);
    app.widgetManager->TickFrame();
    app.widgetManager->InvalidateTree();
    app.widgetManager->PaintScreen();
    // Presented as the loop presents: what the paint found changed.
    if (!display.PresentChanges(app.widgetManager->UnshownChanges().Rects())) {
      state.SkipWithError(display.LastError().c_str());
    }
    app.widgetManager->MarkChangesShown();
  }
}

void PlayScreenFrame(benchmark::State& state) { PlayScreenFrames(state, false); }
BENCHMARK(PlayScreenFrame)->Unit(benchmark::kMillisecond);

void PlayScreenFrame3D(benchmark::State& state) { PlayScreenFrames(state, true); }
BENCHMARK(PlayScreenFrame3D)->Unit(benchmark::kMillisecond);

}  // namespace

namespace LumoBench {

bool OpenPlayScreen() {
  gPlay = std::make_unique<PlayScene>();
  if (!gPlay->folders.Made()) {
    gPlay->failure = "no fresh folders";
  } else {
    gPlay->failure = BringToPlay(*gPlay);
  }
  if (!gPlay->failure.empty()) std::fprintf(stderr, "play screen: %s\n", gPlay->failure.c_str());
  return gPlay->failure.empty();
}

void ClosePlayScreen() {
  if (!gPlay) return;
  if (gPlay->app) {
    gPlay->app->ShutDownApp();
    PumpFor(*gPlay->app, std::chrono::seconds(2));
    gPlay->app.reset();
  }
  gPlay.reset();
}

}  // namespace LumoBench
