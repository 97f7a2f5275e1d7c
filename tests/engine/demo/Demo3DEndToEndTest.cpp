// The demo drawn in 3-D through SDL's software renderer under a virtual X server, against the
// same frame drawn in 2-D, and the hardware test's results in the settings.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "FrameLoopWatch.h"
#include "FreshXdgFolders.h"
#include "TempFolder.h"
#include "engine/demo/DemoApp.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"

namespace {

// The demo program, with the stored settings readable.
class SettingsReadingDemoApp : public Lumo::DemoApp {
 public:
  using LumoAppBase::ReadRegistryValue;
};

using Lumo::DemoScreen;

class Demo3DEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the X libraries loaded to the end, so that only their own leak suppressions apply.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    UseFreshXdgFolders(home_.Path());
    // The card lists lie beside the demo program.
    app_.startFolder = std::filesystem::path(LUMO_DEMO_PROGRAM).parent_path().string();
  }

  // Runs the loop until the condition holds; false when it never did: the loop ended, or stood
  // still (FrameLoopWatch), a failure of its own.
  template <typename Condition>
  bool RunUntil(Condition done) {
    Lumo::Testing::StallWatch watch = Lumo::Testing::FrameLoopWatch(app_, "the condition the test steps the demo for");
    bool updated = false;
    while (!done()) {
      if (!watch.Advancing()) {
        ADD_FAILURE() << watch.Stalled();
        return false;
      }
      if (!app_.PumpStep(updated)) return false;
    }
    return true;
  }
  // Runs the loop until it has presented a frame painted after the call.
  bool RunUntilDrawn() {
    const int drawn = app_.Timing().drawCount;
    return RunUntil([&] { return app_.Timing().drawCount > drawn; });
  }

  TempFolder home_;
  SettingsReadingDemoApp app_;
};

TEST_F(Demo3DEndToEndTest, TheSoftwareRendererIsTestedAndDrawsTheFrameAsTwoDDoes) {
  app_.SetUpApplication();
  ASSERT_NE(app_.MainWindow(), nullptr);
  // The background stands at its first frame: the frames compared are of the same moment.
  app_.Screen()->OnCheckboxToggled(DemoScreen::kFreezeCheckboxId, true);
  app_.MainWindow()->Show(true);
  app_.inMainLoop = true;

  // The tester ran at the first open: SDL's software renderer draws correctly but is listed
  // as unfit, so 3-D is supported, not recommended, and not switched on.
  Lumo::DDInterface* display = app_.DisplayInterface();
  ASSERT_NE(display->Tester(), nullptr);
  EXPECT_EQ(display->Tester()->FailureReason(), "");
  EXPECT_EQ(display->Tester()->Warning(), "Unsupported video card: software");
  EXPECT_TRUE(app_.HardwareRenderingSupported());
  EXPECT_FALSE(app_.HardwareRenderingRecommended());
  EXPECT_FALSE(display->Is3D());
  Platform::SettingType type{};
  char stored[128] = {};
  std::uint32_t size = sizeof(stored) - 1;
  ASSERT_TRUE(app_.ReadRegistryValue("Test3D\\Warning", type, stored, size));
  EXPECT_STREQ(stored, "Unsupported video card: software");
  size = sizeof(stored) - 1;
  EXPECT_TRUE(app_.ReadRegistryValue("Test3D\\DisplayGUID", type, stored, size));
  EXPECT_EQ(size, 16u);

  // The same still frame in 2-D and in 3-D, the pointer resting in a corner of plain sky,
  // away from the controls it would light.
  SDL_WarpMouseInWindow(static_cast<SDL_Window*>(app_.MainWindow()->NativeHandle()), 1000, 20);
  ASSERT_TRUE(RunUntil([&] {
    return app_.widgetManager->lastPointerX == 1000 && app_.widgetManager->lastPointerY == 20;
  })) << "the pointer reaches the corner";
  app_.widgetManager->InvalidateTree();
  ASSERT_TRUE(RunUntilDrawn());
  std::vector<uint32_t> flat;
  ASSERT_TRUE(display->ReadFrame(flat));

  app_.SwitchHardwareRendering(true, true);
  ASSERT_TRUE(display->Is3D()) << display->LastError();
  ASSERT_TRUE(RunUntilDrawn());
  ASSERT_TRUE(display->Is3D()) << display->LastError();
  EXPECT_FALSE(app_.ScreenModeState().displayLost) << display->LastError();
  std::vector<uint32_t> deep;
  ASSERT_TRUE(display->ReadFrame(deep));
  ASSERT_EQ(deep.size(), flat.size());

  // The 3-D path filters stretched pictures (the floor's squares blur into each other where
  // 2-D keeps them sharp), edges of turned pictures fall on slightly different pixels, and
  // 16-bit textures round the colours: a few pixels may differ much, the rest only a little.
  size_t farOff = 0;
  double totalDifference = 0;
  for (size_t i = 0; i < flat.size(); ++i) {
    int largest = 0;
    for (int shift : {0, 8, 16}) {
      const int difference =
          std::abs(static_cast<int>((flat[i] >> shift) & 0xFF) - static_cast<int>((deep[i] >> shift) & 0xFF));
      largest = std::max(largest, difference);
      totalDifference += difference;
    }
    if (largest > 24) ++farOff;
  }
  const double meanDifference = totalDifference / (3.0 * static_cast<double>(flat.size()));
  EXPECT_LT(static_cast<double>(farOff) / static_cast<double>(flat.size()), 0.02) << farOff << " pixels far off";
  EXPECT_LT(meanDifference, 1.5);

  // Switching back draws in 2-D again.
  app_.SwitchHardwareRendering(false, true);
  EXPECT_TRUE(RunUntilDrawn());
  EXPECT_FALSE(display->Is3D());
  EXPECT_TRUE(display->IsOpen());
}

}  // namespace
