#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "AppTestFixture.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Desktop.h"
#include "platform/KeyCodes.h"
#include "platform/Window.h"
#include "tests/support/DisplayFixture.h"

namespace {

using namespace Platform;
using Lumo::DDInterface;
using Lumo::Testing::FaultyPresenter;

// The application over a presenter whose faults the test orders before set-up.
class FaultyApp : public TestApp {
 public:
  std::unique_ptr<ScreenPresenter> MakeScreenPresenter() override {
    auto made = std::make_unique<FaultyPresenter>();
    made->failOpen = failOpen;
    presenter = made.get();
    return made;
  }
  bool failOpen = false;
  FaultyPresenter* presenter = nullptr;
};

class AppDisplayTest : public AppSetUpTest {
 protected:
  // Fatal messages go to standard error, where a death test can read them.
  static void BoxesToStandardError() {
    SetMessageBoxHandler([](const std::string& text, const std::string&, unsigned) {
      std::fprintf(stderr, "%s\n", text.c_str());
      return 1;
    });
  }
};

TEST_F(AppDisplayTest, SetUpOpensTheWindowTheDisplayAndASilentSound) {
  FaultyApp app;
  app.SetUpApplication();
  ASSERT_NE(app.MainWindow(), nullptr);
  ASSERT_NE(app.DisplayInterface(), nullptr);
  EXPECT_TRUE(app.DisplayInterface()->IsOpen());
  EXPECT_TRUE(app.setUpComplete);
  EXPECT_EQ(app.widgetManager->screenImage, app.DisplayInterface()->FrameImage());
  EXPECT_FALSE(app.MainWindow()->IsFullScreen());
  EXPECT_NE(app.soundManager, nullptr);  // no audio device: it runs silent
  EXPECT_NE(app.musicInterface, nullptr);
  EXPECT_EQ(app.Timing().vsyncRefreshRate, app.DisplayInterface()->RefreshRate());
}

TEST_F(AppDisplayTest, FullScreenThatCannotSetItsModeFallsBackToWindowed) {
  FaultyApp app;
  app.ScreenModeState().windowed = false;
  app.ScreenModeState().fullScreenBitDepth = 24;  // a mode the display refuses
  app.SetUpApplication();
  EXPECT_TRUE(app.ScreenModeState().fellBackToWindowed);
  EXPECT_TRUE(app.ScreenModeState().windowed);
  EXPECT_FALSE(app.MainWindow()->IsFullScreen());
  EXPECT_TRUE(app.DisplayInterface()->IsOpen());
}

TEST_F(AppDisplayTest, FullScreenForcedAndRefusedEndsWithTheMessageInsteadOfLooping) {
  BoxesToStandardError();
  const WindowRect work = Window::WorkArea();
  EXPECT_EXIT(
      {
        FaultyApp app;
        app.ScreenModeState().width = work.width;  // does not fit: full screen is forced
        app.ScreenModeState().height = work.height;
        app.ScreenModeState().fullScreenBitDepth = 24;
        app.SetUpApplication();
      },
      ::testing::ExitedWithCode(1),
      "Failed to initialize DirectDraw: RESULT_DISPCHANGE_FAIL SetDisplayMode FullScreen");
}

TEST_F(AppDisplayTest, ADisplayThatCannotBeMadeIsFatal) {
  BoxesToStandardError();
  EXPECT_EXIT(
      {
        FaultyApp app;
        app.failOpen = true;
        app.SetUpApplication();
      },
      ::testing::ExitedWithCode(1), "Failed to initialize DirectDraw: RESULT_DD_CREATE_FAIL");
}

TEST_F(AppDisplayTest, AFailedPresentMarksTheDisplayLostUntilOneSucceeds) {
  FaultyApp app;
  app.SetUpApplication();
  app.inMainLoop = true;
  app.presenter->failPresent = true;
  app.PresentFrame();
  EXPECT_TRUE(app.ScreenModeState().displayLost);
  EXPECT_NE(app.ScreenModeState().lastRecoveryTick, 0u);
  EXPECT_TRUE(app.DisplayInterface()->IsOpen());  // opened again by the recovery
  EXPECT_EQ(app.widgetManager->screenImage, app.DisplayInterface()->FrameImage());
  app.presenter->failPresent = false;
  EXPECT_FALSE(app.DrawIfNeeded());  // a lost display only presents
  EXPECT_FALSE(app.ScreenModeState().displayLost);
  EXPECT_EQ(app.ScreenModeState().lastRecoveryTick, 0u);
}

TEST_F(AppDisplayTest, AltEnterSwitchesToFullScreenAndBack) {
  FaultyApp app;
  app.SetUpApplication();
  for (bool fullScreen : {true, false}) {
    app.MainWindowProc({kWmSysKeyDown, kVkReturn, 0});
    app.DrainInputQueue(false);
    EXPECT_EQ(app.ScreenModeState().windowed, !fullScreen);
    EXPECT_EQ(app.MainWindow()->IsFullScreen(), fullScreen);
    EXPECT_EQ(app.ScreenModeState().framedWindow, !fullScreen);
    EXPECT_TRUE(app.DisplayInterface()->IsOpen());
    EXPECT_EQ(app.widgetManager->screenImage, app.DisplayInterface()->FrameImage());
  }
}

}  // namespace
