// The play screen under the frame loop on a manual clock: what a player hears keeps its time
// while the loop rests through the updates that only keep the picture.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LevelEndFixture.h"
#include "ManualClock.h"
#include "TimedMusic.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo::Testing {
namespace {

// The game on the manual clock, presenting to nowhere: a present takes a millisecond.
class LoopedGameApp : public HeadlessGameApp {
 public:
  LoopedGameApp(const std::string& gameFolder, const HostsFactory& makeHosts, ManualClock& clock)
      : HeadlessGameApp(gameFolder, "en", nullptr, makeHosts, &clock), clock_(clock) {}

  // The test hands the application the end of the loading before the loop runs; the loop's
  // own notice of it is not a second end.
  void OnLoadingFinished() override {
    if (std::exchange(loadingEnded_, true)) return;
    HeadlessGameApp::OnLoadingFinished();
  }
  void PresentFrame() override {
    widgetManager->MarkChangesShown();
    clock_.now += 1;
  }

 private:
  ManualClock& clock_;
  bool loadingEnded_ = false;
};

// The game's hosts, writing down each cue with the clock's time.
class TimedCues : public GameAppContext {
 public:
  TimedCues(GameApp& app, ManualClock& clock) : GameAppContext(app), clock_(clock) {}
  int PlayCue(const std::string& cue, bool waveName) override {
    calls.push_back({"cue " + cue, clock_.now});
    return GameAppContext::PlayCue(cue, waveName);
  }
  std::vector<TimedMusic::Call> calls;

 private:
  ManualClock& clock_;
};

class PlayScreenRestTest : public LevelEndTest {
 protected:
  HeadlessGameApp& MakeApp(const std::string& /*locale*/) override {
    app_ = std::make_unique<LoopedGameApp>(gameFolder_.string(), makeHosts_, *clock_);
    return *app_;
  }

  // A one-minute adventure level run to its last 31 seconds outside the loop, then under the
  // loop until its time has run out and the lose dialog has come: each cue and music call of
  // that run, at its time from the run's start. Songs last nine seconds, so each run hears
  // songs end and the next fade in, and no call falls near the run's end.
  std::vector<TimedMusic::Call> LastSeconds(bool resting) {
    // A run of its own: the last one's player files, which the harness keeps in the game
    // folder, go with it.
    app_.reset();
    for (const auto& entry : std::filesystem::directory_iterator(gameFolder_)) {
      if (!entry.is_symlink() && entry.path().extension() == ".dat") std::filesystem::remove(entry.path());
    }
    clock_ = std::make_unique<ManualClock>();
    TimedCues* cues = nullptr;
    makeHosts_ = [this, &cues](GameApp& app) {
      auto hosts = std::make_unique<TimedCues>(app, *clock_);
      cues = hosts.get();
      return hosts;
    };
    SCOPED_TRACE(resting ? "resting" : "awake");
    StartGame(kAdventure);
    if (HasFatalFailure()) return {};
    auto owned = std::make_unique<TimedMusic>(*clock_, 9000);
    TimedMusic& music = *owned;
    app_->musicInterface = std::move(owned);
    OpenPlayScreen();
    PlayToBoard();
    Screen().OnKeyReleased(kKeyDeveloper);
    RunClockTo(3100);
    SetTimeStep(-1);
    EXPECT_FALSE(music.calls.empty()) << "the screen's music started";
    cues->calls.clear();
    music.calls.clear();

    // Full screen on a display whose presents do not wait for the refresh, as under a virtual
    // X server: the loop steps a refresh at a time on its clock.
    MemoryImage frame;
    frame.MakeBlank(1024, 768);
    WidgetManager& manager = *app_->widgetManager;
    manager.screenImage = &frame;
    manager.SetPointerMapping(IntRect(0, 0, 1024, 768), IntRect(0, 0, 1024, 768));
    app_->Timing().vsyncPacedUpdates = true;
    app_->Timing().vsyncRefreshRate = 60;
    app_->Timing().vsyncBroken = true;
    app_->ScreenModeState().framedWindow = false;
    app_->Timing().restWhenStill = resting;

    const std::uint32_t start = clock_->now;
    const std::uint32_t end = start + 33000;
    bool updated = false;
    int idleSteps = 0;
    // Steps that neither sleep nor present take a millisecond for every twenty.
    while (static_cast<std::int32_t>(end - clock_->now) > 0) {
      const std::uint32_t before = clock_->now;
      if (!app_->PumpStep(updated)) break;
      idleSteps = clock_->now == before ? idleSteps + 1 : 0;
      if (idleSteps == 20) {
        ++clock_->now;
        idleSteps = 0;
      }
    }
    EXPECT_LE(Screen().Time(), 0) << "the time ran out";
    manager.screenImage = nullptr;
    std::vector<TimedMusic::Call> calls = cues->calls;
    calls.insert(calls.end(), music.calls.begin(), music.calls.end());
    for (TimedMusic::Call& call : calls) call.atMs -= start;
    return calls;
  }

  std::unique_ptr<ManualClock> clock_;
};

TEST_F(PlayScreenRestTest, ARestMovesNoCueOrMusicCallOfTheLastThirtySecondsByMoreThanARefresh) {
  Override("debug.txt", "");
  UseTwoTileLevels(1, 1, 1);
  const std::vector<TimedMusic::Call> awake = LastSeconds(false);
  const auto count = [&awake](const std::string& what) {
    return std::count_if(awake.begin(), awake.end(),
                         [&what](const TimedMusic::Call& call) { return call.what == what; });
  };
  // Every five seconds of the last thirty, and the time-up.
  EXPECT_GE(count("cue timeending"), 5);
  EXPECT_EQ(count("cue timeup"), 1);
  EXPECT_GE(count("fade in"), 3) << "songs end and the next fades in";
  EXPECT_GT(count("level 50"), 0) << "a fade's steps";
  constexpr std::uint32_t kRefreshMs = 17;
  ExpectCallsKeepTheirTime(awake, LastSeconds(true), kRefreshMs);
}

}  // namespace
}  // namespace Lumo::Testing
