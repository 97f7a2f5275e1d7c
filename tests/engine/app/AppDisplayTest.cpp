/*
 * Sets up the application with a real window and display over a presenter that can be told to
 * fail, then checks how it falls back, recovers or ends. Key and focus messages go in through
 * MainWindowProc and take effect when DrainInputQueue runs. After set-up, recovery and each switch
 * of screen mode, the widget manager must draw into the frame image of the display now open.
 * Faults that end the process are run as death tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "AppTestFixture.h"
#include "AudioTestSupport.h"
#include "MusicTestSupport.h"
#include "SoundTestSupport.h"
#include "engine/audio/MusicInterface.h"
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
  // Called when the application needs a presenter. failOpen is copied at that moment, so it has to
  // be set before SetUpApplication. The application owns the result, and presenter keeps a plain
  // pointer to the one made last, through which a test can order later faults.
  std::unique_ptr<ScreenPresenter> MakeScreenPresenter() override {
    auto made = std::make_unique<FaultyPresenter>();
    made->failOpen = failOpen;
    presenter = made.get();
    return made;
  }
  bool failOpen = false;
  // Null until the application has asked for a presenter; not owned here.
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

// The mode is refused during set-up, which still finishes: the application is left windowed with
// an open display, and fellBackToWindowed records why.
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
  // Set before EXPECT_EXIT, so that the child process running the statement has the handler as
  // well.
  BoxesToStandardError();
  // A window as large as the whole work area has no room left for its frame.
  const WindowRect work = Window::WorkArea();
  // The size rules out a window and the bit depth rules out full screen, so falling back from one
  // to the other would never end. Set-up must exit with code 1 and name the refused mode.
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
  // The tick is nonzero while a recovery is pending and returns to 0 once a present succeeds.
  EXPECT_NE(app.ScreenModeState().lastRecoveryTick, 0u);
  EXPECT_TRUE(app.DisplayInterface()->IsOpen());  // opened again by the recovery
  EXPECT_EQ(app.widgetManager->screenImage, app.DisplayInterface()->FrameImage());
  app.presenter->failPresent = false;
  // Returns false because nothing was drawn, yet the present it makes is what clears the lost
  // state.
  EXPECT_FALSE(app.DrawIfNeeded());  // a lost display only presents
  EXPECT_FALSE(app.ScreenModeState().displayLost);
  EXPECT_EQ(app.ScreenModeState().lastRecoveryTick, 0u);
}

TEST_F(AppDisplayTest, AltEnterSwitchesToFullScreenAndBack) {
  FaultyApp app;
  app.SetUpApplication();
  for (bool fullScreen : {true, false}) {
    // Windows sends Return as a system key message while Alt is held, so this stands for
    // Alt+Enter. The first pass goes to full screen, the second back to a window.
    app.MainWindowProc({kWmSysKeyDown, kVkReturn, 0});
    app.DrainInputQueue(false);
    EXPECT_EQ(app.ScreenModeState().windowed, !fullScreen);
    EXPECT_EQ(app.MainWindow()->IsFullScreen(), fullScreen);
    EXPECT_EQ(app.ScreenModeState().framedWindow, !fullScreen);
    EXPECT_TRUE(app.DisplayInterface()->IsOpen());
    EXPECT_EQ(app.widgetManager->screenImage, app.DisplayInterface()->FrameImage());
  }
}

TEST_F(AppDisplayTest, AChangeOfScreenModeKeepsTheFocusAndTheMusicPlaying) {
  FaultyApp app;
  app.SetUpApplication();
  const std::shared_ptr<Lumo::SoundMixer> mixer = app.SoundOutputMixer();
  ASSERT_NE(mixer, nullptr) << "SDL's dummy audio driver plays the mix";
  home_.Write("tone.wav", WaveFile16(1, 44100, SineSamples(440, 0.5, 44100, 44100, 1)));
  ASSERT_TRUE(app.musicInterface->OpenSong(0, home_ / "tone.wav"));
  app.musicInterface->StartSong(0, 0, false);
  app.MainWindowProc({kWmActivateApp, 1, 0});
  app.DrainInputQueue(false);
  // Focus must be held before the switch, or the checks in the loop could not show that it was
  // kept.
  ASSERT_TRUE(app.active);

  for (bool fullScreen : {true, false}) {
    app.MainWindowProc({kWmSysKeyDown, kVkReturn, 0});
    app.DrainInputQueue(false);
    ASSERT_EQ(app.MainWindow()->IsFullScreen(), fullScreen);
    // The new window has not heard of its focus yet, but the application has not lost it.
    EXPECT_TRUE(app.active);
    EXPECT_FALSE(app.IsSoundMuted());
    // A tenth of a second of the mix, which the device plays too: no run of zeros longer than a
    // sine's crossing of zero.
    const std::vector<float> heard = Render(*mixer, 4410);
    size_t zeros = 0;
    size_t longest = 0;
    // Samples come in left and right pairs, so the step is 2. A frame is silent only if both are
    // exactly 0, and any sound restarts the count.
    for (size_t i = 0; i < heard.size(); i += 2) {
      zeros = heard[i] == 0.0f && heard[i + 1] == 0.0f ? zeros + 1 : 0;
      longest = std::max(longest, zeros);
    }
    // Near its zero crossing a 440 Hz sine of amplitude 0.5 moves about 0.03 per frame (0.5 × 2π ×
    // 440 / 44100), so a longer run of zeros means the music broke off.
    EXPECT_LE(longest, 2u) << (fullScreen ? "to full screen" : "to a window");
  }
}

}  // namespace
