// The desktop presenter with a place to keep the renderer probe's answers, on SDL's dummy video
// driver: the probe's copy (this program started again) answers that no accelerated renderer is
// to be had. A start that finds an answer kept for its video driver and display starts no copy;
// one that finds none, or one for another, asks and keeps what the copy answers, even after
// the presenter stopped waiting for it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ScopedEnvironment.h"
#include "StallWatch.h"
#include "platform/ScreenPresenter.h"
#include "platform/Window.h"

namespace {

using namespace std::chrono_literals;

// Answers kept as the settings keep them: one for one place.
class KeptAnswers : public Platform::RendererAnswers {
 public:
  std::optional<std::string> Recall(const std::string& place) override {
    if (!kept || kept->first != place) return std::nullopt;
    return kept->second;
  }
  void Keep(const std::string& place, const std::string& answer) override {
    kept = {place, answer};
    ++keeps;
  }

  std::optional<std::pair<std::string, std::string>> kept;
  int keeps = 0;
};

// The processes this one started and has not reaped.
std::set<int> Children() {
  std::set<int> children;
  for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream list(thread.path() / "children");
    for (int child = 0; list >> child;) children.insert(child);
  }
  return children;
}

class KeptProbeAnswerTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 32;
  static constexpr int kHeight = 24;

  void SetUp() override {
    window_ = Platform::Window::Create("Kept answer", {0, 0, kWidth, kHeight}, false);
    ASSERT_TRUE(window_);
    before_ = Children();
  }

  // The processes started since the test began and not reaped.
  std::set<int> NewChildren() const {
    std::set<int> children = Children();
    for (const int child : before_) children.erase(child);
    return children;
  }

  std::unique_ptr<Platform::ScreenPresenter> Start(std::chrono::milliseconds probeLimit) {
    auto presenter = Platform::MakeSdlPresenter(&answers_, probeLimit);
    startedCopies_ = NewChildren();
    return presenter;
  }
  // Waits until the copies the last start began have answered and ended, however long a busy
  // machine takes for them: an open then finds their answers at once, within any limit.
  void AwaitStartedCopies() {
    for (const int copy : startedCopies_) {
      Lumo::Testing::StallWatch watch = Lumo::Testing::ProgramWatch(copy, "the probe's copy to answer");
      ASSERT_TRUE(Lumo::Testing::WaitWhileAdvancing(watch, [copy] { return Lumo::Testing::ProcessEnded(copy); }))
          << watch.Stalled();
    }
  }
  bool Open(Platform::ScreenPresenter& presenter) {
    return presenter.Open(*window_, kWidth, kHeight, Platform::FrameFormat::kXrgb8888, false);
  }
  bool Present(Platform::ScreenPresenter& presenter) {
    return presenter.Present(reinterpret_cast<const uint8_t*>(frame_.data()), kWidth * 4,
                             {.exact = {}, .toCompare = {{0, 0, kWidth, kHeight}}});
  }

  // The renderer was not chosen outside: the presenter asks what SDL would accelerate with.
  const Lumo::Testing::ScopedEnvironment noDriver_{"SDL_RENDER_DRIVER", nullptr};
  std::unique_ptr<Platform::Window> window_;
  KeptAnswers answers_;
  std::set<int> before_;
  std::set<int> startedCopies_;
  std::vector<uint32_t> frame_ = std::vector<uint32_t>(kWidth * kHeight, 0x00336699);
};

TEST_F(KeptProbeAnswerTest, TheFirstStartAsksAndKeepsTheAnswerAndTheSecondAsksNoProbe) {
  {
    auto first = Start(Platform::kRendererProbeLimit);
    EXPECT_EQ(startedCopies_.size(), 1u) << "nothing kept: the probe is asked";
    ASSERT_NO_FATAL_FAILURE(AwaitStartedCopies());
    ASSERT_TRUE(Open(*first)) << first->LastError();
    ASSERT_TRUE(answers_.kept) << "the answer is kept";
    EXPECT_FALSE(answers_.kept->first.empty());
    EXPECT_EQ(answers_.kept->second, "") << "the dummy driver accelerates nothing";
    EXPECT_EQ(first->RendererName(), "software") << "no accelerator: the window's own pixels show the frame";
    EXPECT_TRUE(NewChildren().empty()) << "the copy is reaped once it answered";
  }
  auto second = Start(Platform::kRendererProbeLimit);
  EXPECT_TRUE(startedCopies_.empty()) << "an answer is kept for this driver and display: no probe";
  ASSERT_TRUE(Open(*second)) << second->LastError();
  EXPECT_EQ(second->RendererName(), "software");
  EXPECT_EQ(answers_.keeps, 1);
}

TEST_F(KeptProbeAnswerTest, AnAnswerKeptForAnotherDriverOrDisplayIsAskedAgain) {
  answers_.kept = {{"x11 :0 DP-1", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7, DRM 3.49, 6.1.0)"}};
  auto presenter = Start(Platform::kRendererProbeLimit);
  EXPECT_EQ(startedCopies_.size(), 1u) << "asked again";
  ASSERT_NO_FATAL_FAILURE(AwaitStartedCopies());
  ASSERT_TRUE(Open(*presenter)) << presenter->LastError();
  ASSERT_TRUE(answers_.kept);
  EXPECT_NE(answers_.kept->first, "x11 :0 DP-1");
  EXPECT_EQ(answers_.kept->second, "");
  EXPECT_EQ(presenter->RendererName(), "software") << "the new answer counts, not the other display's";
}

// The presenter does not wait at all: SDL chooses this time, and the answer that comes while
// frames are shown is kept for the next start.
TEST_F(KeptProbeAnswerTest, AnAnswerLaterThanTheOpenIsKeptForTheNextStart) {
  auto presenter = Start(0ms);
  ASSERT_EQ(startedCopies_.size(), 1u);
  ASSERT_TRUE(Open(*presenter)) << presenter->LastError();
  EXPECT_FALSE(answers_.kept) << "no answer at the open";
  // Frames are shown while the copy works; the presenter looks for its answer now and then.
  Lumo::Testing::StallWatch watch =
      Lumo::Testing::ProgramWatch(*startedCopies_.begin(), "the late answer kept while frames are shown");
  while (!answers_.kept && watch.Advancing()) {
    ASSERT_TRUE(Present(*presenter));
    std::vector<Platform::WindowMessage> messages;
    window_->PumpMessages(messages);
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(answers_.kept) << watch.Stalled();
  EXPECT_EQ(answers_.kept->second, "");
  EXPECT_TRUE(NewChildren().empty()) << "the copy is reaped once it answered";
  presenter.reset();

  auto next = Start(0ms);
  EXPECT_TRUE(startedCopies_.empty()) << "the next start asks no probe";
  ASSERT_TRUE(Open(*next)) << next->LastError();
  EXPECT_EQ(next->RendererName(), "software");
}

// A copy that has not answered when the presenter goes is ended and reaped with it.
TEST_F(KeptProbeAnswerTest, ACopyStillRunningIsReapedWithThePresenter) {
  auto presenter = Start(0ms);
  ASSERT_EQ(startedCopies_.size(), 1u);
  presenter.reset();
  EXPECT_TRUE(NewChildren().empty());
}

}  // namespace
