// Changes of the window, the display and the activation that come while other threads make
// and fill the game's pictures: a maximise opens the display anew and rebuilds every registered
// picture, so each waits, as the player's input does, until those threads have ended. The
// thread checker's tree runs these over the assembled game folder: a change handled while the
// rest loads reports the races it walks into.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "GameAppTestSupport.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Window.h"
#include "platform/WindowMessage.h"

namespace fs = std::filesystem;

namespace {

using namespace Platform;

// The game's application whose queued messages the test hands on.
class GameAppWithQueue : public Lumo::Testing::HeadlessGameApp {
 public:
  using HeadlessGameApp::HeadlessGameApp;
  using LumoAppBase::DrainInputQueue;
};

struct WindowChange {
  const char* name;
  uint32_t message;
  uintptr_t wParam;
};

void PrintTo(const WindowChange& change, std::ostream* out) { *out << change.name; }

// The built game folder as it ships, seen through links.
class WindowChangeWhileLoadingTest : public Lumo::Testing::GameAppTest,
                                     public ::testing::WithParamInterface<WindowChange> {
 protected:
  void SetUp() override {
    GameAppTest::SetUp();
    for (const auto& entry : fs::directory_iterator(ZENTARIA_GAMEDATA)) {
      if (entry.path().filename() != "zentaria") fs::create_symlink(entry.path(), gameFolder_ / entry.path().filename());
    }
  }

  // The game started in a window, as a player's settings may ask: its logos have run and the
  // loading thread builds the main menu behind the title.
  GameAppWithQueue& StartWindowed() {
    app_ = std::make_unique<GameAppWithQueue>(gameFolder_.string(), "en");
    auto& app = static_cast<GameAppWithQueue&>(*app_);
    app.ScreenModeState().windowed = true;
    app.ChangeScreenMode(true, false, true);
    app.OnInitialised();
    app.LoadAfterLogos();
    return app;
  }

  static void Send(GameAppWithQueue& app, const WindowChange& change) {
    app.MainWindowProc({change.message, change.wParam, 0});
    while (app.DrainInputQueue(true)) {
    }
  }
};

// The main menu shows and the rest loads behind it (the other screens, the sprite and tile set
// pictures) when the change comes.
TEST_P(WindowChangeWhileLoadingTest, WhileTheRestLoadsWaitsForIt) {
  GameAppWithQueue& app = StartWindowed();
  ASSERT_NE(app.MainWindow(), nullptr);
  app.WaitForLoadingThread();
  app.OnLoadingFinished();
  ASSERT_TRUE(app.LoadingTheRest());
  Send(app, GetParam());
  EXPECT_FALSE(app.LoadingTheRest()) << "handled while the rest was loading";
  if (GetParam().message == kWmSize) {
    EXPECT_FALSE(app.ScreenModeState().windowed) << "a maximise goes to full screen";
    ASSERT_NE(app.MainWindow(), nullptr);
    EXPECT_TRUE(app.MainWindow()->IsFullScreen());
    EXPECT_TRUE(app.DisplayInterface()->IsOpen());
    EXPECT_EQ(app.widgetManager->screenImage, app.DisplayInterface()->FrameImage());
  }
  if (GetParam().message == kWmActivateApp) {
    EXPECT_FALSE(app.widgetManager->AppHasFocus());
  }
  EXPECT_TRUE(boxes_.empty());
  // The rest runs the application's code: it ends before the application goes, also when the
  // change did not wait for it.
  app.WaitForTheRest();
}

INSTANTIATE_TEST_SUITE_P(Changes, WindowChangeWhileLoadingTest,
                         ::testing::Values(WindowChange{"Maximise", kWmSize, kSizeMaximized},
                                           WindowChange{"DisplayChange", kWmDisplayChange, 0},
                                           WindowChange{"FocusLoss", kWmActivateApp, 0}),
                         [](const ::testing::TestParamInfo<WindowChange>& change) { return change.param.name; });

// While the title shows, the loading thread loads the main menu's pictures and builds it: a
// maximise then opens the display anew only once it has ended.
TEST_F(WindowChangeWhileLoadingTest, AMaximiseWhileTheTitleShowsWaitsForTheLoadingThread) {
  GameAppWithQueue& app = StartWindowed();
  Send(app, {"Maximise", kWmSize, kSizeMaximized});
  EXPECT_TRUE(app.loadingFinished.load()) << "handled while the loading thread ran";
  EXPECT_FALSE(app.ScreenModeState().windowed);
  app.WaitForLoadingThread();
  app.OnLoadingFinished();
  EXPECT_FALSE(app.LoadFailed());
  EXPECT_NE(app.Screen(Lumo::kMainScreen), nullptr);
  app.WaitForTheRest();
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
