#include <gtest/gtest.h>

#include <SDL.h>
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
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
      const std::filesystem::path folder = home_.Path() / name;
      std::filesystem::create_directories(folder);
      ::setenv(name, folder.c_str(), 1);
    }
  }

  // Runs the frame loop for that long in real time.
  void Run(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool updated = false;
    while (std::chrono::steady_clock::now() < end && app_.PumpStep(updated)) {
    }
  }

  // What the window shows at a frame pixel, as 0xRRGGBB.
  uint32_t ShownPixel(int x, int y) {
    auto* primary = const_cast<Platform::NativeSurface*>(app_.DisplayInterface()->Primary());
    const uint8_t* pixels = primary->Lock();
    const uint32_t pixel = *reinterpret_cast<const uint32_t*>(pixels + y * primary->Pitch() + x * 4);
    primary->Unlock();
    return pixel & 0xFFFFFF;
  }

  uint32_t WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(app_.MainWindow()->NativeHandle())); }

  void Click(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      event = {};
      event.type = type;
      event.button.windowID = WindowId();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = x;
      event.button.y = y;
      SDL_PushEvent(&event);
      Run(100);
    }
  }

  void AltEnter() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = WindowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    const bool wasWindowed = app_.windowed;
    SDL_PushEvent(&event);
    // A loaded machine may take a while to make the new window: wait for the switch, then a little.
    RunUntil([&] { return app_.windowed != wasWindowed; }, 5000);
    Run(300);
  }

  // Runs the frame loop until the condition holds or the time is up.
  void RunUntil(const std::function<bool()>& done, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool updated = false;
    while (!done() && std::chrono::steady_clock::now() < end && app_.PumpStep(updated)) {
    }
  }

  TempFolder home_;
  WatchedDemo app_;
};

TEST_F(DemoEndToEndTest, ClickFullScreenSecondCopyAndClose) {
  app_.SetUpApplication();
  ASSERT_NE(app_.MainWindow(), nullptr);
  app_.MainWindow()->Show(true);
  app_.inMainLoop = true;

  // A click on the button changes what the window shows.
  const auto panel = DemoScreen::kSignalPanel;
  const int panelX = panel.x + panel.width / 2;
  const int panelY = panel.y + panel.height / 2;
  RunUntil([&] { return SameColour(ShownPixel(panelX, panelY), DemoScreen::kSignalOff); }, 5000);
  Run(500);
  EXPECT_TRUE(SameColour(ShownPixel(panelX, panelY), DemoScreen::kSignalOff));
  const auto button = DemoScreen::kSwitchButtonRect;
  Click(button.x + button.width / 2, button.y + button.height / 2);
  EXPECT_TRUE(app_.Screen()->SignalOn());
  EXPECT_TRUE(SameColour(ShownPixel(panelX, panelY), DemoScreen::kSignalOn));

  // Alt+Enter: full screen, and back.
  AltEnter();
  EXPECT_FALSE(app_.windowed);
  EXPECT_TRUE(app_.MainWindow()->IsFullScreen());
  EXPECT_TRUE(app_.DisplayInterface()->IsOpen());
  AltEnter();
  EXPECT_TRUE(app_.windowed);
  EXPECT_FALSE(app_.MainWindow()->IsFullScreen());
  Run(500);
  EXPECT_FALSE(app_.displayLost) << app_.DisplayInterface()->LastError();
  EXPECT_TRUE(app_.DisplayInterface()->IsOpen());
  EXPECT_TRUE(app_.widgetManager->screenImage == app_.DisplayInterface()->FrameImage());
  EXPECT_TRUE(SameColour(ShownPixel(panelX, panelY), DemoScreen::kSignalOn));

  // A second copy knocks and leaves with 0; this one comes forward.
  const std::string program = LUMO_DEMO_PROGRAM;
  char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ), 0);
  int status = -1;
  for (int waited = 0; waited < 300 && ::waitpid(child, &status, WNOHANG) == 0; ++waited) Run(100);
  if (!WIFEXITED(status)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the second copy did not end";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0);
  Run(200);
  EXPECT_EQ(app_.knocks, 1);

  // Closing the window ends the run and saves the settings.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = WindowId();
  SDL_PushEvent(&close);
  Run(500);
  EXPECT_TRUE(app_.shuttingDown);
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

}  // namespace
