#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DisplayFixture.h"
#include "StallWatch.h"
#include "ThreadSleeps.h"
#include "engine/app/CursorThread.h"
#include "engine/graphics/DDInterface.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessPresenter.h"

namespace {

using namespace std::chrono_literals;

// The cursor thread over a shown window of the X server, whose events the test pumps as the
// main loop would, and a display that, off its own thread, stores the place.
class CursorThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = Platform::Window::Create("cursor", {0, 0, host_.width, host_.height}, false);
    ASSERT_TRUE(window_) << Platform::Window::LastError();
    window_->Show(true);
    const auto before = Lumo::Testing::ThreadsBeforeAStart();
    cursor_.Start(display_);
    thread_ = Lumo::Testing::ThreadStartedSince(before);
    ASSERT_FALSE(thread_.empty());
  }

  // Moves the pointer and pumps until the thread has stored the move. A sample the thread takes
  // while SDL learns of the move may store the place SDL knew before it (SDL takes the pointer's
  // entry into the window before its place): the move counts once the place stored is the
  // new one.
  // The waits go on while the thread or the X server that brings it the pointer works.
  void MoveTo(int x, int y) {
    SDL_WarpMouseInWindow(static_cast<SDL_Window*>(window_->NativeHandle()), x, y);
    Lumo::Testing::StallWatch watch = Watch("the move to " + std::to_string(x) + "," + std::to_string(y) + " stored");
    std::vector<Platform::WindowMessage> messages;
    while (!(cursor_.TakeMove() && display_.CursorX() == x && display_.CursorY() == y)) {
      ASSERT_TRUE(watch.Advancing()) << watch.Stalled() << "; stored " << display_.CursorX() << ","
                                     << display_.CursorY();
      window_->PumpMessages(messages);
      std::this_thread::sleep_for(1ms);
    }
  }

  // Waits until the thread sleeps in its wait for pointer news: blocked in the kernel's wait on
  // a futex for its condition, not in its sample period's sleep, on a lock nor ready to run.
  void AwaitRest() {
    Lumo::Testing::StallWatch watch = Watch("the thread at rest");
    while (!Lumo::Testing::WaitsForACondition(thread_)) {
      ASSERT_TRUE(watch.Advancing()) << watch.Stalled();
      std::this_thread::sleep_for(1ms);
    }
  }

  Lumo::Testing::StallWatch Watch(const std::string& what) {
    const pid_t server = Lumo::Testing::XServerProcess(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    return Lumo::Testing::StallWatch(what, "the thread's runs and the X server's processor time", [this, server] {
      return Lumo::Testing::ThreadsActivity({thread_}) + Lumo::Testing::ProcessTreeTime(server);
    });
  }

  Lumo::Testing::FakeDisplayHost host_;
  Lumo::DDInterface display_{host_, std::make_unique<Platform::HeadlessPresenter>()};
  std::unique_ptr<Platform::Window> window_;
  Lumo::CursorThread cursor_;
  std::string thread_;
};

TEST_F(CursorThreadTest, SleepsWhileThePointerRestsAndFollowsItWhenItMoves) {
  MoveTo(30, 40);
  // At rest, nothing wakes it: it waits for news with no time limit.
  AwaitRest();
  const auto wait = Lumo::Testing::FutexWaitOf(thread_);
  ASSERT_TRUE(wait) << "the thread woke with no news";
  EXPECT_FALSE(wait->timed) << "the thread looks for the pointer by itself at rest";

  MoveTo(120, 90);
  MoveTo(121, 90);

  // Asleep, it still ends when asked: one that waited on would hang the test.
  AwaitRest();
  cursor_.Stop();
  EXPECT_FALSE(cursor_.Running());
}

}  // namespace
