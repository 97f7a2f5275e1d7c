#include <gtest/gtest.h>

#include <SDL.h>
#include <spawn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameLoopWatch.h"
#include "FreshXdgFolders.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "engine/demo/DemoApp.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Window.h"

extern char** environ;

namespace {

using Lumo::DemoScreen;

// The demo program, noting how its run ended: the update, the signal and the whole frame.
class EndNotingDemo : public Lumo::DemoApp {
 public:
  void OnShuttingDown() override {
    endUpdate = Timing().updateCount;
    signalOn = Screen() && Screen()->SignalOn();
    widgetManager->InvalidateTree();
    widgetManager->PaintScreen();
    DisplayInterface()->ReadFrame(endFrame);
    DemoApp::OnShuttingDown();
  }
  int endUpdate = -1;
  bool signalOn = false;
  std::vector<std::uint32_t> endFrame;
};

class DemoRecordPlayEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The X libraries stay loaded for the process's life (see DemoEndToEndTest).
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    UseFreshXdgFolders(home_.Path());
  }

  static void Start(EndNotingDemo& app, const char* option) {
    const char* arguments[] = {"lumo-demo", option};
    app.SetCommandLine(2, arguments);
    app.SetUpApplication();
    ASSERT_NE(app.MainWindow(), nullptr);
    app.MainWindow()->Show(true);
    app.inMainLoop = true;
  }

  // Runs the loop for that long, or until the run ends.
  static void Run(EndNotingDemo& app, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool updated = false;
    while (!app.shuttingDown && std::chrono::steady_clock::now() < end && app.PumpStep(updated)) {
    }
  }

  // Runs the loop until the run ends, however long a busy machine takes for it: it gives up only
  // once the loop stands still (FrameLoopWatch), a failure of its own.
  static void RunToTheEnd(EndNotingDemo& app, const std::string& what) {
    Lumo::Testing::StallWatch watch = Lumo::Testing::FrameLoopWatch(app, what);
    bool updated = false;
    while (!app.shuttingDown && app.PumpStep(updated)) {
      if (!watch.Advancing()) {
        ADD_FAILURE() << watch.Stalled();
        return;
      }
    }
  }

  static void Push(EndNotingDemo& app, SDL_Event event) {
    event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(app.MainWindow()->NativeHandle()));
    SDL_PushEvent(&event);
  }

  static void Click(EndNotingDemo& app, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    Push(app, event);
    Run(app, 100);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      event = {};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = x;
      event.button.y = y;
      Push(app, event);
      Run(app, 100);
    }
  }

  TempFolder home_;
};

TEST_F(DemoRecordPlayEndToEndTest, ARecordedRunPlaysBackToTheSameFrame) {
  int recordedEnd = -1;
  std::vector<std::uint32_t> recordedFrame;
  std::string demoFile;
  {
    EndNotingDemo app;
    Start(app, "-record");
    ASSERT_TRUE(app.Demo().recording);
    Run(app, 800);
    const auto button = DemoScreen::kSwitchButtonRect;
    Click(app, button.x + button.width / 2, button.y + button.height / 2);
    Run(app, 600);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(app, close);
    RunToTheEnd(app, "the recording's end at the window's close");
    ASSERT_TRUE(app.shuttingDown);
    ASSERT_TRUE(app.signalOn);  // the click reached the button
    recordedEnd = app.endUpdate;
    recordedFrame = app.endFrame;
    demoFile = app.Demo().fileName;
    std::replace(demoFile.begin(), demoFile.end(), '\\', '/');  // the data folder is spelled with "\\"
  }                                                             // the application's end writes the demo
  ASSERT_TRUE(std::filesystem::exists(demoFile)) << demoFile;
  ASSERT_FALSE(recordedFrame.empty());

  {
    EndNotingDemo app;
    Start(app, "-play");
    ASSERT_TRUE(app.Demo().playing);
    RunToTheEnd(app, "the playback's end at its close record");
    ASSERT_TRUE(app.shuttingDown);
    EXPECT_EQ(app.endUpdate, recordedEnd);
    EXPECT_TRUE(app.signalOn);
    ASSERT_EQ(app.endFrame.size(), recordedFrame.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < recordedFrame.size(); ++i) differing += app.endFrame[i] != recordedFrame[i];
    EXPECT_EQ(differing, 0u);
  }

  // The program itself plays the demo to its end and leaves.
  const std::string program = LUMO_DEMO_PROGRAM;
  char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("-play"), nullptr};
  // Its leak check is left to the in-process runs: in a child the X and driver libraries'
  // frames are not named, so their suppressions cannot match.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    if (std::string(*variable).rfind("ASAN_OPTIONS=", 0) != 0) variables.emplace_back(*variable);
  }
  variables.emplace_back("ASAN_OPTIONS=detect_leaks=0");
  std::vector<char*> childEnvironment;
  for (std::string& variable : variables) childEnvironment.push_back(variable.data());
  childEnvironment.push_back(nullptr);
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, childEnvironment.data()), 0);
  EXPECT_EQ(WaitForProgram(child, "the played program's end"), 0);
}

}  // namespace
