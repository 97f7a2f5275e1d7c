// A later copy's knock on the running application: whatever wait the frame loop is in ends
// with it, and the loop's next look at the window takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <thread>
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
// wake-up) or the time is up. While the test has them armed, they last until news comes,
// however short the loop meant them, so that whether the knock ends the wait it comes in hangs
// on nothing but the knock.
class WindowWaitClock : public Lumo::SystemClock {
 public:
  void Wait(std::uint32_t milliseconds) override { WaitOnWindow(milliseconds, false); }
  void Rest(std::uint32_t milliseconds) override { WaitOnWindow(milliseconds, true); }

  Platform::Window* window = nullptr;
  bool armed = false;
  // Told when the first armed wait begins.
  std::promise<void> armedWaitBegun;
  bool firstArmedWaitWasRest = false;
  // Whether each armed wait was ended by news rather than by its time.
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
    woken.push_back(window->WaitForInput(static_cast<std::uint32_t>(Lumo::Testing::StallLimit().count())));
  }
};

class KnockApp : public TestApp {
 public:
  explicit KnockApp(Lumo::Clock& clock) : TestApp(clock) {}
  using LumoAppBase::loadingFinished;

  // A modal dialog's loop, as the desktop runs it.
  bool PumpUntilUpdate() override { return LumoAppBase::PumpUntilUpdate(); }
  void OnNotifyMessage(uintptr_t wParam, intptr_t lParam) override {
    ++knocksTaken;
    depthAtKnock = Timing().pumpDepth;
    if (onKnock) onKnock();
    LumoAppBase::OnNotifyMessage(wParam, lParam);
  }

  int knocksTaken = 0;
  int depthAtKnock = 0;
  std::function<void()> onKnock;
};

// A widget that, at the update it is told to, runs the loop in a loop of its own as a modal
// dialog does until it is answered; here, until the knock is taken or the stop says.
class ModalWait : public Lumo::Widget {
 public:
  explicit ModalWait(KnockApp& app) : app_(app) {}
  void Tick() override {
    Widget::Tick();
    if (!std::exchange(start, false)) return;
    onStart();
    while (app_.knocksTaken == 0 && !stop()) app_.PumpUntilUpdate();
  }

  bool start = false;
  std::function<void()> onStart;
  std::function<bool()> stop;

 private:
  KnockApp& app_;
};

enum class LoopState { kResting, kPaused, kInAModalLoop };

class KnockTest : public AppSetUpTest, public ::testing::WithParamInterface<LoopState> {};

TEST_P(KnockTest, AKnockEndsTheWaitTheLoopIsInAndIsTakenAtTheNextLookAtTheWindow) {
  WindowWaitClock clock;
  KnockApp app(clock);
  app.SetUpApplication();
  ASSERT_NE(app.MainWindow(), nullptr);
  clock.window = app.MainWindow();
  app.loadingFinished = true;
  app.onKnock = [&clock] { clock.armed = false; };
  ModalWait modal(app);
  modal.SetBounds(0, 0, 1, 1);
  app.widgetManager->AttachChild(&modal);

  // An armed wait that ran out: the knock did not end it.
  const auto waitRanOut = [&clock] { return std::count(clock.woken.begin(), clock.woken.end(), false) > 0; };
  modal.stop = waitRanOut;
  bool updated = false;
  // Still, the screen lets the loop rest: it waits on the window for several steps at a time.
  while (clock.lastWaitMs <= static_cast<std::uint32_t>(2 * app.Timing().frameTime)) app.PumpStep(updated);

  // The knock comes once the loop waits in that state.
  std::future<void> waitBegun = clock.armedWaitBegun.get_future();
  std::thread knocker([&waitBegun, product = app.productName] {
    waitBegun.wait();
    EXPECT_TRUE(Platform::SingleInstance::NotifyRunning(product));
  });
  switch (GetParam()) {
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
  while (app.knocksTaken == 0 && !waitRanOut()) app.PumpStep(updated);
  knocker.join();
  app.widgetManager->DetachChild(&modal);

  EXPECT_EQ(app.knocksTaken, 1);
  EXPECT_EQ(app.depthAtKnock, GetParam() == LoopState::kInAModalLoop ? 2 : 1) << "taken by the loop that waited";
  ASSERT_FALSE(clock.woken.empty());
  EXPECT_FALSE(waitRanOut()) << "the knock ended the wait it came in";
  EXPECT_EQ(clock.firstArmedWaitWasRest, GetParam() != LoopState::kPaused) << "the loop waited as it does in that state";
}

INSTANTIATE_TEST_SUITE_P(LoopStates, KnockTest,
                         ::testing::Values(LoopState::kResting, LoopState::kPaused, LoopState::kInAModalLoop),
                         [](const ::testing::TestParamInfo<LoopState>& state) {
                           switch (state.param) {
                             case LoopState::kResting:
                               return "Resting";
                             case LoopState::kPaused:
                               return "Paused";
                             default:
                               return "InAModalLoop";
                           }
                         });

}  // namespace
