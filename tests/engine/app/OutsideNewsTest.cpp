// News from outside for the running application, a later copy's knock or a signal asking for
// the end: whatever wait the frame loop is in ends with it, and the loop's next look at the
// window takes it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "AppTestFixture.h"
#include "StallWatch.h"
#include "engine/base/SystemClock.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"

namespace {

// The loop's waits on its window, as the desktop's clock waits: until news comes (input, a
// wake-up) or the time is up. While the test has them armed, they last until a wake-up comes,
// however short the loop meant them, and other events do not end them: whether the news ends
// the wait it comes in hangs on nothing but the news. No other thread wakes the window here (no
// cursor thread runs): a wake-up is the news's.
class WindowWaitClock : public Lumo::SystemClock {
 public:
  void Wait(std::uint32_t milliseconds) override { WaitOnWindow(milliseconds, false); }
  void Rest(std::uint32_t milliseconds) override { WaitOnWindow(milliseconds, true); }

  Platform::Window* window = nullptr;
  bool armed = false;
  // Told when the first armed wait begins.
  std::promise<void> armedWaitBegun;
  bool firstArmedWaitWasRest = false;
  // Whether each armed wait was ended by the news rather than by its time.
  std::vector<bool> woken;
  // The length of the last wait the loop asked for.
  std::uint32_t lastWaitMs = 0;

 private:
  void WaitOnWindow(std::uint32_t milliseconds, bool rest) {
    lastWaitMs = milliseconds;
    if (!armed) {
      window->WaitForInput(milliseconds);
      return;
    }
    if (woken.empty()) {
      firstArmedWaitWasRest = rest;
      armedWaitBegun.set_value();
    }
    woken.push_back(WaitForWakeUp());
  }

  // False when no wake-up came within the stall limit. The other events that end the window's
  // wait meanwhile are dropped: the loop has no use for them here.
  bool WaitForWakeUp() {
    const auto limit = static_cast<std::uint32_t>(Lumo::Testing::StallLimit().count());
    while (window->WaitForInput(limit)) {
      SDL_Event event;
      if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT) > 0) return true;
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_USEREVENT - 1);
    }
    return false;
  }
};

// The news the test brings, and how the application takes it: the knock raises the window,
// the signal shuts the application down.
enum class News { kKnock, kStopSignal };

class NewsApp : public TestApp {
 public:
  explicit NewsApp(Lumo::Clock& clock) : TestApp(clock) {}
  using LumoAppBase::loadingFinished;

  // A modal dialog's loop, as the desktop runs it.
  bool PumpUntilUpdate() override { return LumoAppBase::PumpUntilUpdate(); }
  void OnNotifyMessage(uintptr_t wParam, intptr_t lParam) override {
    Took(News::kKnock);
    LumoAppBase::OnNotifyMessage(wParam, lParam);
  }
  void OnShuttingDown() override { Took(News::kStopSignal); }

  std::vector<News> newsTaken;
  int depthAtNews = 0;
  std::function<void()> onNews;

 private:
  void Took(News news) {
    newsTaken.push_back(news);
    depthAtNews = Timing().pumpDepth;
    if (onNews) onNews();
  }
};

// A widget that, at the update it is told to, runs the loop in a loop of its own as a modal
// dialog does until it is answered; here, until the news is taken or the stop says.
class ModalWait : public Lumo::Widget {
 public:
  explicit ModalWait(NewsApp& app) : app_(app) {}
  void Tick() override {
    Widget::Tick();
    if (!std::exchange(start, false)) return;
    onStart();
    while (app_.newsTaken.empty() && !stop()) app_.PumpUntilUpdate();
  }

  bool start = false;
  std::function<void()> onStart;
  std::function<bool()> stop;

 private:
  NewsApp& app_;
};

enum class LoopState { kResting, kPaused, kInAModalLoop };

class OutsideNewsTest : public AppSetUpTest, public ::testing::WithParamInterface<std::tuple<News, LoopState>> {};

TEST_P(OutsideNewsTest, NewsEndsTheWaitTheLoopIsInAndIsTakenAtTheNextLookAtTheWindow) {
  const auto [news, state] = GetParam();
  WindowWaitClock clock;
  NewsApp app(clock);
  app.SetUpApplication();
  ASSERT_NE(app.MainWindow(), nullptr);
  clock.window = app.MainWindow();
  app.loadingFinished = true;
  app.onNews = [&clock] { clock.armed = false; };
  ModalWait modal(app);
  modal.SetBounds(0, 0, 1, 1);
  app.widgetManager->AttachChild(&modal);

  // An armed wait that ran out: the news did not end it.
  const auto waitRanOut = [&clock] { return std::count(clock.woken.begin(), clock.woken.end(), false) > 0; };
  modal.stop = waitRanOut;
  bool updated = false;
  // Still, the screen lets the loop rest: it waits on the window for several steps at a time.
  while (clock.lastWaitMs <= static_cast<std::uint32_t>(2 * app.Timing().frameTime)) app.PumpStep(updated);

  // The news comes once the loop waits in that state.
  std::future<void> waitBegun = clock.armedWaitBegun.get_future();
  std::thread bringer([&waitBegun, news, product = app.productName] {
    waitBegun.wait();
    if (news == News::kKnock) {
      EXPECT_TRUE(Platform::SingleInstance::NotifyRunning(product));
    } else {
      EXPECT_EQ(::kill(::getpid(), SIGTERM), 0);
    }
  });
  switch (state) {
    case LoopState::kResting:
      clock.armed = true;
      break;
    case LoopState::kPaused:
      app.Timing().paused = true;
      clock.armed = true;
      break;
    case LoopState::kInAModalLoop:
      modal.start = true;
      modal.onStart = [&clock] { clock.armed = true; };
      break;
  }
  while (app.newsTaken.empty() && !waitRanOut()) app.PumpStep(updated);
  bringer.join();
  app.widgetManager->DetachChild(&modal);

  EXPECT_EQ(app.newsTaken, std::vector<News>{news});
  EXPECT_EQ(app.depthAtNews, state == LoopState::kInAModalLoop ? 2 : 1) << "taken by the loop that waited";
  ASSERT_FALSE(clock.woken.empty());
  EXPECT_FALSE(waitRanOut()) << "the news ended the wait it came in";
  EXPECT_EQ(clock.firstArmedWaitWasRest, state != LoopState::kPaused) << "the loop waited as it does in that state";
}

INSTANTIATE_TEST_SUITE_P(NewsAndLoopStates, OutsideNewsTest,
                         ::testing::Combine(::testing::Values(News::kKnock, News::kStopSignal),
                                            ::testing::Values(LoopState::kResting, LoopState::kPaused,
                                                              LoopState::kInAModalLoop)),
                         [](const ::testing::TestParamInfo<std::tuple<News, LoopState>>& param) {
                           const std::string newsName =
                               std::get<News>(param.param) == News::kKnock ? "Knock" : "StopSignal";
                           switch (std::get<LoopState>(param.param)) {
                             case LoopState::kResting:
                               return newsName + "WhileResting";
                             case LoopState::kPaused:
                               return newsName + "WhilePaused";
                             default:
                               return newsName + "InAModalLoop";
                           }
                         });

}  // namespace
