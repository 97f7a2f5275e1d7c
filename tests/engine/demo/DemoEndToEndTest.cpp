#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "FrameLoopWatch.h"
#include "FreshXdgFolders.h"
#include "RunProgram.h"
#include "SdlEvents.h"
#include "StallWatch.h"
#include "TempFolder.h"
#include "engine/demo/DemoApp.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Window.h"

extern char** environ;

namespace {

using Lumo::DemoScreen;

// Within a step of 2 per channel: the frame keeps the colour at the display's precision.
bool SameColour(uint32_t shown, uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 2) {
      return false;
    }
  }
  return true;
}

// The demo application, counting the knocks of later copies.
class WatchedDemo : public Lumo::DemoApp {
 public:
  void OnNotifyMessage(uintptr_t wParam, intptr_t lParam) override {
    ++knocks;
    DemoApp::OnNotifyMessage(wParam, lParam);
  }
  int knocks = 0;
};

class DemoEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL unloads the X libraries when the last window's video ends; the leak checker then
    // cannot name the allocations they keep for the process's life. Holding one video
    // reference to the end keeps them loaded, so only their own suppressions apply.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    UseFreshXdgFolders(home_.Path());
  }

  // Runs the frame loop for that long in real time.
  void Run(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool updated = false;
    while (std::chrono::steady_clock::now() < end && app_.PumpStep(updated)) {
    }
  }

  // Runs the frame loop until the condition holds: a loaded machine (the X server, the window
  // manager's answers, a sanitizer's slowdown) takes its time, and a fixed wait would make the
  // test fail on a busy machine rather than on a fault. It gives up only once the loop stands
  // still (FrameLoopWatch), a failure of its own.
  template <typename Condition>
  bool RunUntil(Condition done) {
    Lumo::Testing::StallWatch watch = Lumo::Testing::FrameLoopWatch(app_, "the condition the test steps the demo for");
    bool updated = false;
    while (app_.PumpStep(updated)) {
      if (done()) return true;
      if (!watch.Advancing()) {
        ADD_FAILURE() << watch.Stalled();
        return false;
      }
    }
    return done();
  }

  // What the window shows at a frame pixel, as 0xRRGGBB.
  uint32_t ShownPixel(int x, int y) {
    auto* primary = const_cast<Platform::NativeSurface*>(app_.DisplayInterface()->Primary());
    const uint8_t* pixels = primary->Lock();
    const uint32_t pixel = *reinterpret_cast<const uint32_t*>(pixels + y * primary->Pitch() + x * 4);
    primary->Unlock();
    return pixel & 0xFFFFFF;
  }

  // Runs the frame loop until the window shows the colour at the pixel, for at most that
  // long: a machine under load may need more than one frame's time to paint.
  // Runs the frame loop until the window shows the colour at a frame pixel.
  bool ComesToShow(int x, int y, uint32_t colour) {
    return RunUntil([&] { return SameColour(ShownPixel(x, y), colour); });
  }

  uint32_t WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(app_.MainWindow()->NativeHandle())); }

  void Click(int x, int y) {
    Lumo::Testing::PushPointerMove(WindowId(), x, y);
    for (const bool down : {true, false}) {
      Lumo::Testing::PushLeftButton(WindowId(), x, y, down);
      Run(100);
    }
  }

  // Asks for the switch between windowed and full screen.
  void AltEnter() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = WindowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&event);
  }

  // Where the X server has the program's window, on the screen: x, y, width, height.
  std::vector<int> WindowOnScreen() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(app_.MainWindow()->NativeHandle()), &info)) return {};
    Display* display = info.info.x11.display;
    ::Window root = 0;
    ::Window child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, info.info.x11.window, &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(display, info.info.x11.window, root, 0, 0, &x, &y, &child);
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
  }

  // What the screen shows at a point, as 0xRRGGBB.
  uint32_t OnScreen(int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    uint32_t pixel = 0;
    if (XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap)) {
      pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
      XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixel;
  }

  bool ComesToShowOnScreen(int x, int y, uint32_t colour) {
    return RunUntil([&] { return SameColour(OnScreen(x, y), colour); });
  }

  TempFolder home_;
  WatchedDemo app_;
};

TEST_F(DemoEndToEndTest, ClickFullScreenSecondCopyAndClose) {
  app_.SetUpApplication();
  ASSERT_NE(app_.MainWindow(), nullptr);
  app_.MainWindow()->Show(true);
  app_.inMainLoop = true;

  // The emblem's red centre: the picture came from "main.pak" through the resource manager.
  EXPECT_TRUE(ComesToShow(DemoScreen::kEmblemX + 66, DemoScreen::kEmblemY + 62, 0xB3322D))
      << std::hex << ShownPixel(DemoScreen::kEmblemX + 66, DemoScreen::kEmblemY + 62);

  // A click on the button changes what the window shows.
  const auto panel = DemoScreen::kSignalPanel;
  const int panelX = panel.x + panel.width / 2;
  const int panelY = panel.y + panel.height / 2;
  EXPECT_TRUE(ComesToShow(panelX, panelY, DemoScreen::kSignalOff));
  const auto button = DemoScreen::kSwitchButtonRect;
  Click(button.x + button.width / 2, button.y + button.height / 2);
  EXPECT_TRUE(RunUntil([&] { return app_.Screen()->SignalOn(); }));
  EXPECT_TRUE(ComesToShow(panelX, panelY, DemoScreen::kSignalOn));

  // Alt+Enter: full screen, and back.
  AltEnter();
  EXPECT_TRUE(RunUntil([&] { return !app_.ScreenModeState().windowed && app_.MainWindow()->IsFullScreen(); }));
  EXPECT_TRUE(app_.DisplayInterface()->IsOpen());
  AltEnter();
  EXPECT_TRUE(RunUntil([&] { return app_.ScreenModeState().windowed && !app_.MainWindow()->IsFullScreen(); }));
  Run(500);
  EXPECT_FALSE(app_.ScreenModeState().displayLost) << app_.DisplayInterface()->LastError();
  EXPECT_TRUE(app_.DisplayInterface()->IsOpen());
  EXPECT_TRUE(app_.widgetManager->screenImage == app_.DisplayInterface()->FrameImage());
  EXPECT_TRUE(ComesToShow(panelX, panelY, DemoScreen::kSignalOn));

  // A second copy knocks and leaves with 0; this one comes forward.
  const std::string program = LUMO_DEMO_PROGRAM;
  char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ), 0);
  // This copy's loop runs meanwhile, to hear the knock; the second is waited for while it works.
  Lumo::Testing::StallWatch secondCopy = Lumo::Testing::ProgramWatch(child, "the second copy's end");
  int status = -1;
  pid_t ended = 0;
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && secondCopy.Advancing()) Run(100);
  if (ended != child) {
    StopProgram(child);
    FAIL() << secondCopy.Stalled();
  }
  ASSERT_TRUE(WIFEXITED(status)) << "the second copy did not exit by itself";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  RunUntil([&] { return app_.knocks > 0; });
  EXPECT_EQ(app_.knocks, 1);

  // Closing the window ends the run and saves the settings.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = WindowId();
  SDL_PushEvent(&close);
  EXPECT_TRUE(RunUntil([&] { return app_.shuttingDown.load(); }));
  std::string saved;
  for (const auto& entry : std::filesystem::directory_iterator(home_.Path() / "XDG_CONFIG_HOME")) {
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    saved += text.str();
  }
  EXPECT_NE(saved.find("MusicVolume"), std::string::npos) << saved;
  EXPECT_NE(saved.find("ScreenMode"), std::string::npos);
}

// Started full screen on a 1280 x 1024 screen with no window manager to grant the request:
// the window covers the whole screen and the 1024 x 768 frame fills it between bars above and
// below, scaled by 1.25, where a click at the scaled place reaches the control under it.
// Alt+Enter gives a window of the frame's size, and again the whole screen.
TEST_F(DemoEndToEndTest, FullScreenCoversTheWholeScreenWithoutAWindowManager) {
  const std::vector<int> wholeScreen{0, 0, 1280, 1024};
  const auto onScreen = [](int frameCoordinate) { return frameCoordinate * 5 / 4; };
  const auto panel = DemoScreen::kSignalPanel;
  const int panelX = panel.x + panel.width / 2;
  const int panelY = panel.y + panel.height / 2;
  app_.ScreenModeState().windowed = false;
  app_.SetUpApplication();
  ASSERT_NE(app_.MainWindow(), nullptr);
  app_.MainWindow()->Show(true);
  app_.inMainLoop = true;
  ASSERT_TRUE(app_.MainWindow()->IsFullScreen());

  EXPECT_EQ(WindowOnScreen(), wholeScreen);
  EXPECT_TRUE(ComesToShowOnScreen(onScreen(panelX), 32 + onScreen(panelY), DemoScreen::kSignalOff))
      << std::hex << OnScreen(onScreen(panelX), 32 + onScreen(panelY));
  EXPECT_EQ(OnScreen(640, 31), 0u) << "the bar above";
  EXPECT_EQ(OnScreen(640, 992), 0u) << "the bar below";
  const auto button = DemoScreen::kSwitchButtonRect;
  Click(onScreen(button.x + button.width / 2), 32 + onScreen(button.y + button.height / 2));
  EXPECT_TRUE(RunUntil([&] { return app_.Screen()->SignalOn(); }));

  AltEnter();
  ASSERT_TRUE(RunUntil([&] { return app_.ScreenModeState().windowed && !app_.MainWindow()->IsFullScreen(); }));
  // The window's place is read at each look: without a window manager the server may place it
  // after the first read, which would then look at the screen where the window is not.
  std::vector<int> window;
  EXPECT_TRUE(RunUntil([&] {
    window = WindowOnScreen();
    return window.size() == 4u && SameColour(OnScreen(window[0] + panelX, window[1] + panelY), DemoScreen::kSignalOn);
  }));
  ASSERT_EQ(window.size(), 4u);
  EXPECT_EQ(window[2], 1024);
  EXPECT_EQ(window[3], 768);

  AltEnter();
  ASSERT_TRUE(RunUntil([&] { return !app_.ScreenModeState().windowed && app_.MainWindow()->IsFullScreen(); }));
  EXPECT_EQ(WindowOnScreen(), wholeScreen);
  EXPECT_TRUE(ComesToShowOnScreen(onScreen(panelX), 32 + onScreen(panelY), DemoScreen::kSignalOn))
      << std::hex << OnScreen(onScreen(panelX), 32 + onScreen(panelY));
  EXPECT_FALSE(app_.ScreenModeState().displayLost) << app_.DisplayInterface()->LastError();
}

}  // namespace
