// The 3-D choice kept at exit: stored without a question where the user chose before or the
// hardware test found nothing against 3-D, confirmed by the user otherwise, and offered to be
// turned off after a 3-D frame that could not start; the next start draws as was chosen.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "FakeRenderDevice.h"
#include "ScopedEnvironment.h"
#include "engine/app/DemoStream.h"
#include "engine/graphics/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "platform/Desktop.h"
#include "platform/SettingsStore.h"
#include "tests/support/DisplayFixture.h"

namespace {

using Lumo::Testing::FakeRenderDevice;
using Platform::SettingType;

constexpr const char* kKey = "Zentaria\\HardwareChoice";
constexpr const char* kRoot = "SOFTWARE\\Zentaria\\HardwareChoice";

// The card names the tester judges: one it recommends, one it only allows (a warning).
constexpr const char* kGoodCard = "NVIDIA Test Card";
constexpr const char* kUnlistedCard = "Nameless Test Card";

constexpr const char* kCaption = " Hardware Acceleration Confirmation";  // an empty title prefix, a blank
constexpr const char* kSwitchedOn =
    "Hardware Acceleration was switched on during this session.\r\n"
    "If this resulted in slower performance, it should be switched off.\r\n"
    "Would you like to keep Hardware Acceleration switched on?";
constexpr const char* kNotWorking =
    "Hardware Acceleration may not have been working correctly during this session.\r\n"
    "If you noticed graphics problems, you may want to turn off Hardware Acceleration.\r\n"
    "Would you like to keep Hardware Acceleration switched on?";

// The application as the game sets it up (it asks the hardware tester about 3-D), drawing in
// 3-D on the test's render device, which outlives it.
class HardwareApp : public TestApp {
 public:
  explicit HardwareApp(FakeRenderDevice& device) : device_(device) {
    registryKey = kKey;
    ScreenModeState().askAboutHardware = true;
    // A small frame: the display is opened several times for each case.
    ScreenModeState().width = 160;
    ScreenModeState().height = 120;
  }
  std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter() override {
    auto presenter = std::make_unique<Lumo::Testing::FaultyPresenter>();
    presenter->device = &device_;
    return presenter;
  }
  bool Is3D() const { return DisplayInterface()->Is3D(); }
  // A 3-D frame whose target the device refuses: the scene cannot start.
  void FailAFrameStart() {
    device_.failing = {"SetTarget"};
    Lumo::Graphics(DisplayInterface()->FrameImage()).PaintBox(0, 0, 4, 4);
    device_.failing.clear();
  }

 private:
  FakeRenderDevice& device_;
};

class HardwareChoiceTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ::setenv("XDG_RUNTIME_DIR", home_.Path().c_str(), 1);
    device_.output = {0, 0, 160, 120};
  }
  void TearDown() override {
    ::unsetenv("XDG_RUNTIME_DIR");
    AppTest::TearDown();
  }

  // "Is3D" as the settings file holds it, read past the application.
  static std::optional<std::int32_t> StoredChoice() { return StoredDword(kKey, kRoot, "Is3D"); }
  // The texts of the boxes shown since the last call.
  std::vector<std::string> TakeQuestions() {
    std::vector<std::string> texts;
    for (const ShownBox& box : boxes_) {
      EXPECT_EQ(box.caption, kCaption);
      EXPECT_EQ(box.flags, Platform::kMbYesNo | Platform::kMbIconQuestion);
      texts.push_back(box.text);
    }
    boxes_.clear();
    return texts;
  }
  // A start and its end, with nothing done between: the card is tested and its results stored.
  void StartOnce() {
    HardwareApp app(device_);
    app.SetUpApplication();
    ASSERT_NE(app.DisplayInterface()->Tester(), nullptr);
  }

  FakeRenderDevice device_;
};

TEST_F(HardwareChoiceTest, TheChoiceOfTheRunIsKeptAskedForWhereNeededAndTakenAtTheNextStart) {
  using Platform::kIdNo;
  using Platform::kIdYes;
  // One run from set-up to the end, with the answer given to any question at exit.
  struct Case {
    const char* name;
    const char* card;
    std::optional<std::int32_t> storedBefore;  // "Is3D" stored before the run
    std::vector<bool> switches;                // 3-D switched on or off during the run, in order
    bool frameStartFails;
    bool screensaver;
    int answer;
    std::vector<const char*> questions;
    std::optional<std::int32_t> storedAfter;
    bool threeDNextStart;
  };
  const Case cases[] = {
      // 3-D switched: no question after an earlier choice or with a tester that recommends 3-D.
      {"a stored choice takes the new one without asking", kUnlistedCard, 0, {true}, false, false, kIdNo, {}, 1, true},
      {"a clean tester takes the new one without asking", kGoodCard, std::nullopt, {false}, false, false, kIdYes, {}, 0,
       false},
      // 3-D switched: the question after a warning, with no earlier choice.
      {"a warning and Yes keep 3-D", kUnlistedCard, std::nullopt, {true}, false, false, kIdYes,
       {kSwitchedOn}, 1, true},
      {"a warning and No store nothing", kUnlistedCard, std::nullopt, {true}, false, false, kIdNo, {kSwitchedOn},
       std::nullopt, false},
      {"3-D switched on and off again stores nothing", kUnlistedCard, std::nullopt, {true, false}, false, false, kIdYes,
       {}, std::nullopt, false},
      {"the switch question skips the frame-start question", kUnlistedCard, std::nullopt, {true}, true, false, kIdNo,
       {kSwitchedOn}, std::nullopt, false},
      // A 3-D frame that could not start.
      {"a failed frame start and No turn 3-D off", kGoodCard, std::nullopt, {}, true, false, kIdNo, {kNotWorking}, 0,
       false},
      {"a failed frame start and Yes store nothing", kGoodCard, std::nullopt, {}, true, false, kIdYes, {kNotWorking},
       std::nullopt, true},
      {"the choice stored, then the frame-start question", kGoodCard, std::nullopt, {false, true}, true, false, kIdNo,
       {kNotWorking}, 0, false},
      {"a screensaver does not ask", kGoodCard, std::nullopt, {}, true, true, kIdNo, {}, std::nullopt, true},
      {"nothing switched and nothing failed", kUnlistedCard, 1, {}, false, false, kIdNo, {}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(ConfigFolder());
    std::filesystem::create_directories(ConfigFolder());
    device_.name = c.card;
    // The first start on a card tests it, and new results void a stored choice.
    if (c.storedBefore) StartOnce();
    boxAnswer_ = c.answer;
    {
      HardwareApp app(device_);
      if (c.storedBefore) {
        ASSERT_TRUE(app.WriteRegistryValue("Is3D", SettingType::kDword, &*c.storedBefore, 4));
      }
      app.SetUpApplication();
      for (bool on : c.switches) {
        app.SwitchHardwareRendering(on, true);
        ASSERT_EQ(app.Is3D(), on);
      }
      if (c.frameStartFails) {
        ASSERT_TRUE(app.Is3D());
        app.FailAFrameStart();
      }
      app.screensaverMode = c.screensaver;
    }
    std::vector<std::string> expected(c.questions.begin(), c.questions.end());
    EXPECT_EQ(TakeQuestions(), expected);
    EXPECT_EQ(StoredChoice(), c.storedAfter);

    HardwareApp next(device_);
    next.SetUpApplication();
    EXPECT_EQ(next.Is3D(), c.threeDNextStart);
  }
}

// A service manager, a session that logs out or a kill asks the program to end now: it ends as
// a close of the window does, asks nothing on the way out, and keeps only what it keeps
// without a question.
TEST_F(HardwareChoiceTest, AnEndAskedByASignalAsksNothingAndKeepsOnlyWhatNeedsNoQuestion) {
  struct Case {
    const char* name;
    const char* card;
    std::optional<std::int32_t> storedBefore;
    bool switchOn;
    bool frameStartFails;
    std::optional<std::int32_t> storedAfter;
  };
  const Case cases[] = {
      {"3-D switched on where the user is asked otherwise", kUnlistedCard, std::nullopt, true, false, std::nullopt},
      {"3-D switched on after an earlier choice", kUnlistedCard, 0, true, false, 1},
      {"a 3-D frame that could not start", kGoodCard, std::nullopt, false, true, std::nullopt},
  };
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", signal " + std::to_string(signalNumber));
      std::filesystem::remove_all(ConfigFolder());
      std::filesystem::create_directories(ConfigFolder());
      device_.name = c.card;
      if (c.storedBefore) StartOnce();
      {
        HardwareApp app(device_);
        if (c.storedBefore) {
          ASSERT_TRUE(app.WriteRegistryValue("Is3D", SettingType::kDword, &*c.storedBefore, 4));
        }
        app.SetUpApplication();
        ASSERT_EQ(StoredDword(kKey, kRoot, "InProgress"), 1) << "the run is under way";
        if (c.switchOn) app.SwitchHardwareRendering(true, true);
        if (c.frameStartFails) app.FailAFrameStart();
        ASSERT_TRUE(app.Is3D());

        ASSERT_EQ(::raise(signalNumber), 0);
        bool updated = false;
        ASSERT_EQ(app.Timing().pumpState, Lumo::PumpState::kPumpMessages) << "the next step looks at the window";
        EXPECT_TRUE(app.PumpStep(updated));
        EXPECT_FALSE(app.PumpStep(updated)) << "the frame loop is left";
        EXPECT_TRUE(app.shuttingDown);
        EXPECT_EQ(StoredDword(kKey, kRoot, "InProgress"), 0) << "the settings are saved as at a close";
      }
      EXPECT_EQ(TakeQuestions(), std::vector<std::string>{});
      EXPECT_EQ(StoredChoice(), c.storedAfter);
    }
  }
}

// A question that cannot be shown (no display) was answered by nobody, and keeps nothing.
TEST_F(HardwareChoiceTest, AQuestionThatCannotBeShownKeepsNothing) {
  Platform::SetMessageBoxHandler(nullptr);
  const Lumo::Testing::ScopedEnvironment noX("DISPLAY", nullptr);
  const Lumo::Testing::ScopedEnvironment noWayland("WAYLAND_DISPLAY", nullptr);
  for (const bool frameStartFails : {false, true}) {
    SCOPED_TRACE(frameStartFails ? "a 3-D frame that could not start" : "3-D switched on");
    std::filesystem::remove_all(ConfigFolder());
    std::filesystem::create_directories(ConfigFolder());
    device_.name = frameStartFails ? kGoodCard : kUnlistedCard;
    {
      HardwareApp app(device_);
      app.SetUpApplication();
      if (frameStartFails) {
        app.FailAFrameStart();
      } else {
        app.SwitchHardwareRendering(true, true);
      }
    }
    EXPECT_EQ(StoredChoice(), std::nullopt);
    HardwareApp next(device_);
    next.SetUpApplication();
    EXPECT_EQ(next.Is3D(), frameStartFails) << "the next start draws as before the run";
  }
}

TEST_F(HardwareChoiceTest, TheQuestionsTakeTheirTextsFromTheStringTable) {
  device_.name = kUnlistedCard;
  boxAnswer_ = Platform::kIdYes;
  {
    HardwareApp app(device_);
    app.SetStringProperty("HARDWARE_ACCEL_CONFIRMATION", L"3-D?");
    app.SetStringProperty("HARDWARE_ACCEL_SWITCHED_ON", L"Keep 3-D on?");
    app.SetUpApplication();
    app.SwitchHardwareRendering(true, true);
  }
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, " 3-D?");
  EXPECT_EQ(boxes_[0].text, "Keep 3-D on?");
  EXPECT_EQ(StoredChoice(), 1);
}

TEST_F(HardwareChoiceTest, APresentThatFailsAfterTheFailedFrameStartLeavesNothingToAsk) {
  device_.name = kGoodCard;
  {
    HardwareApp app(device_);
    app.SetUpApplication();
    ASSERT_TRUE(app.Is3D());
    app.FailAFrameStart();
    ASSERT_TRUE(app.DisplayInterface()->Renderer3D().SceneFailed());
    device_.failing = {"SetTarget"};
    app.PresentFrame();
    device_.failing.clear();
    EXPECT_FALSE(app.DisplayInterface()->Renderer3D().SceneFailed());
    // The display came back in 2-D: the choice stored is that.
    EXPECT_FALSE(app.Is3D());
  }
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(StoredChoice(), 0);
}

// While a demo plays, the choice reads and writes through the demo, not the real settings: the
// recorded run had no stored choice where this one has, so the question comes, and the Yes
// is written into the demo only.
TEST_F(HardwareChoiceTest, APlayedDemoKeepsTheChoiceInTheDemo) {
  Lumo::DemoStream recorded;
  recorded.WriteHeader(0, false, Lumo::kDemoRegistryRead);
  recorded.records.PutBits(0, 1);
  recorded.WriteHeader(0, false, Lumo::kDemoRegistryWrite);
  recorded.records.PutBits(1, 1);
  boxAnswer_ = Platform::kIdYes;
  {
    TestApp app;
    app.registryKey = kKey;
    const std::int32_t off = 0;
    ASSERT_TRUE(app.WriteRegistryValue("Is3D", SettingType::kDword, &off, 4));
    app.EnsureDisplay();
    app.DisplayInterface()->Set3D(true);
    app.ScreenModeState().hardwareSwitchedThisRun = true;
    app.PlayRecords(recorded.records);
  }
  std::vector<std::string> expected{kSwitchedOn};
  EXPECT_EQ(TakeQuestions(), expected);
  EXPECT_EQ(StoredChoice(), 0);
}

}  // namespace
