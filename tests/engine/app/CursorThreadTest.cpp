#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DisplayFixture.h"
#include "ThreadSleeps.h"
#include "engine/app/CursorThread.h"
#include "engine/graphics/DDInterface.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessPresenter.h"

namespace {

using namespace std::chrono_literals;

// The entries of the process's threads, as VoluntarySleeps takes them.
std::set<std::string> ThreadsOfTheProcess() {
  const std::string process = std::to_string(::getpid());
  std::set<std::string> threads;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    threads.insert(process + "/task/" + entry.path().filename().string());
  return threads;
}

// The cursor thread over a shown window of the X server, whose events the test pumps as the
// main loop would, and a display that, off its own thread, stores the place.
class CursorThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = Platform::Window::Create("cursor", {0, 0, host_.width, host_.height}, false);
    ASSERT_TRUE(window_) << Platform::Window::LastError();
    window_->Show(true);
    const auto before = ThreadsOfTheProcess();
    cursor_.Start(display_);
    for (const auto& thread : ThreadsOfTheProcess()) {
      if (!before.contains(thread)) thread_ = thread;
    }
    ASSERT_FALSE(thread_.empty());
  }

  // Moves the pointer and pumps until the thread has stored the move.
  void MoveTo(int x, int y) {
    SDL_WarpMouseInWindow(static_cast<SDL_Window*>(window_->NativeHandle()), x, y);
    const auto end = std::chrono::steady_clock::now() + 10s;
    std::vector<Platform::WindowMessage> messages;
    while (!cursor_.TakeMove()) {
      ASSERT_LT(std::chrono::steady_clock::now(), end) << x << "," << y;
      window_->PumpMessages(messages);
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(display_.CursorX(), x);
    EXPECT_EQ(display_.CursorY(), y);
  }

  Lumo::Testing::FakeDisplayHost host_;
  Lumo::DDInterface display_{host_, std::make_unique<Platform::HeadlessPresenter>()};
  std::unique_ptr<Platform::Window> window_;
  Lumo::CursorThread cursor_;
  std::string thread_;
};

TEST_F(CursorThreadTest, SleepsWhileThePointerRestsAndFollowsItWhenItMoves) {
  MoveTo(30, 40);
  // The thread settles after the move: its last samples may come late on a loaded machine.
  // Once it has not woken for twenty sample periods, it rests.
  long sleeps = Lumo::Testing::VoluntarySleeps(thread_);
  for (const auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(30ms);
    const long now = Lumo::Testing::VoluntarySleeps(thread_);
    if (now == sleeps) break;
    sleeps = now;
  }
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(Lumo::Testing::VoluntarySleeps(thread_), sleeps);

  MoveTo(120, 90);
  MoveTo(121, 90);

  // Asleep, it still ends at once when asked.
  std::this_thread::sleep_for(30ms);
  const auto start = std::chrono::steady_clock::now();
  cursor_.Stop();
  EXPECT_FALSE(cursor_.Running());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

}  // namespace
