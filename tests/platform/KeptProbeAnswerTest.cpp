// The desktop presenter with a place to keep the renderer probe's answers, on SDL's dummy video
// driver: the probe's copy (this program started again) answers that no accelerated renderer is
// to be had. A start takes the answer kept for its video driver and display, or none, and shows
// its first frame without any copy running; behind that frame it asks the probe again and keeps
// the fresh answer for the next start, so that an answer learnt before a driver changed ages.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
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
  void Keep(const std::string& place, const std::string& answer) override { kept = {place, answer}; }

  std::optional<std::pair<std::string, std::string>> kept;
};

// What a desktop with a graphics card answered before its driver changed.
const std::string kHardwareAnswer = "opengl AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7, DRM 3.49, 6.1.0)";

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

  std::unique_ptr<Platform::ScreenPresenter> StartAndOpen() {
    auto presenter = Platform::MakeSdlPresenter(&answers_);
    EXPECT_TRUE(presenter->Open(*window_, kWidth, kHeight, Platform::FrameFormat::kXrgb8888, false))
        << presenter->LastError();
    return presenter;
  }
  bool Present(Platform::ScreenPresenter& presenter) {
    std::vector<Platform::WindowMessage> messages;
    window_->PumpMessages(messages);
    return presenter.Present(reinterpret_cast<const uint8_t*>(frame_.data()), kWidth * 4,
                             {.exact = {}, .toCompare = {{0, 0, kWidth, kHeight}}});
  }

  // Shows the first frame, then frames as a still screen does, until the copy asked behind the
  // first has answered and been reaped. The copy starts with the second frame; the wait ends
  // when no copy runs any more, whatever became of its answer, and gives up once the copy has
  // stood still for the stall limit (waiting on something, or ended and never reaped).
  void PresentUntilTheCopyBehindTheFirstFrameEnded(Platform::ScreenPresenter& presenter) {
    ASSERT_TRUE(Present(presenter));
    ASSERT_TRUE(NewChildren().empty()) << "no copy runs before the first frame is shown";
    ASSERT_TRUE(Present(presenter));
    const std::set<int> copies = NewChildren();
    ASSERT_EQ(copies.size(), 1u) << "the probe is asked behind the first frame";
    Lumo::Testing::StallWatch watch =
        Lumo::Testing::ProgramWatch(*copies.begin(), "the probe's copy behind the first frame answered and reaped");
    while (!NewChildren().empty()) {
      ASSERT_TRUE(watch.Advancing()) << watch.Stalled();
      ASSERT_TRUE(Present(presenter));
      std::this_thread::sleep_for(10ms);
    }
  }

  // The place this run's answers are kept for, learnt from a start that asked the probe.
  std::string PlaceOfThisRun() {
    auto presenter = StartAndOpen();
    PresentUntilTheCopyBehindTheFirstFrameEnded(*presenter);
    return answers_.kept ? answers_.kept->first : "";
  }

  // The renderer was not chosen outside: the presenter asks what SDL would accelerate with.
  const Lumo::Testing::ScopedEnvironment noDriver_{"SDL_RENDER_DRIVER", nullptr};
  std::unique_ptr<Platform::Window> window_;
  KeptAnswers answers_;
  std::set<int> before_;
  std::vector<uint32_t> frame_ = std::vector<uint32_t>(kWidth * kHeight, 0x00336699);
};

// With nothing kept for this place, SDL chooses the renderer; the answer that comes behind the
// first frame is kept, and the next start takes it.
TEST_F(KeptProbeAnswerTest, WithoutAnAnswerForThisPlaceTheFirstFrameWaitsForNoProbeAndTheNextStartHasTheAnswer) {
  for (const auto& [what, kept] :
       std::vector<std::pair<std::string, std::optional<std::pair<std::string, std::string>>>>{
           {"nothing kept", std::nullopt},
           {"an answer for another display", std::pair<std::string, std::string>{"x11 :0 DP-1", kHardwareAnswer}}}) {
    SCOPED_TRACE(what);
    answers_.kept = kept;
    {
      auto first = StartAndOpen();
      EXPECT_TRUE(NewChildren().empty()) << "no copy runs while the window opens";
      EXPECT_EQ(answers_.kept, kept);
      PresentUntilTheCopyBehindTheFirstFrameEnded(*first);
      ASSERT_TRUE(answers_.kept) << "the answer is kept";
      EXPECT_NE(answers_.kept->first, "x11 :0 DP-1");
      EXPECT_FALSE(answers_.kept->first.empty());
      EXPECT_EQ(answers_.kept->second, "") << "the dummy driver accelerates nothing";
    }
    auto next = StartAndOpen();
    EXPECT_EQ(next->RendererName(), "software") << "no accelerator: the window's own pixels show the frame";
  }
}

// A kept answer serves the start that finds it, and is asked again behind its first frame: after
// a graphics card or driver changed, the next start has what the desktop offers now.
TEST_F(KeptProbeAnswerTest, AStaleAnswerServesThisStartAndTheNextStartHasTheFreshOne) {
  const std::string place = PlaceOfThisRun();
  ASSERT_FALSE(place.empty());
  answers_.kept = {place, kHardwareAnswer};
  auto presenter = StartAndOpen();
  PresentUntilTheCopyBehindTheFirstFrameEnded(*presenter);
  ASSERT_TRUE(answers_.kept);
  EXPECT_EQ(answers_.kept->first, place);
  EXPECT_EQ(answers_.kept->second, "") << "the stale answer is replaced by the fresh one";
}

// A copy that has not answered when the presenter goes is ended and reaped with it.
TEST_F(KeptProbeAnswerTest, ACopyStillRunningIsReapedWithThePresenter) {
  auto presenter = StartAndOpen();
  ASSERT_TRUE(Present(*presenter));
  ASSERT_TRUE(Present(*presenter));
  ASSERT_EQ(NewChildren().size(), 1u);
  presenter.reset();
  EXPECT_TRUE(NewChildren().empty());
}

}  // namespace
