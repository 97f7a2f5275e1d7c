// The application's window destroyed by another client of the X server (`xdotool windowclose`,
// a session torn down): the run ends as a close of the window ends it, the settings saved and
// the single-instance socket gone, and neither the errors of the calls on the dead window (also
// those that come in after the window and SDL's video have gone) nor frames presented to it end
// the process.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "FrameLoopWatch.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"

// Xlib's macros ("Status", "None") come after the headers whose names they would replace.
#include "platform/X11Window.h"

namespace {

constexpr const char* kKey = "Zentaria\\DestroyedWindow";
constexpr const char* kRoot = "SOFTWARE\\Zentaria\\DestroyedWindow";

// The application as the game runs it: its frames go through the desktop's renderer into its
// window on the X server.
class WindowApp : public Lumo::LumoAppBase {
 public:
  WindowApp() { registryKey = kKey; }
};

// How the application first hears that the window is gone.
enum class FirstNotice { kTheWindowSystemsNotice, kTheErrorOfAPresent };

class DestroyedWindowTest : public AppSetUpTest, public ::testing::WithParamInterface<FirstNotice> {
 protected:
  // The sockets left in the run-time folder.
  std::vector<std::string> Sockets() const {
    std::vector<std::string> sockets;
    for (const auto& entry : std::filesystem::directory_iterator(home_.Path())) {
      if (entry.is_socket()) sockets.push_back(entry.path().filename());
    }
    return sockets;
  }
};

// Another client of the server destroys the window, as `xdotool windowclose` does.
void DestroyFromOutside(::Window window) {
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, window);
  // Done once the server has answered what came after it.
  XSync(other, False);
  XCloseDisplay(other);
}

// SDL wakes a wait for events by sending an event to its window over a connection of its own,
// whose errors come in whenever Xlib next reads that connection: while the window's watch lasts,
// or only as SDL's video closes the connection, after the window and its watch are gone. A
// connection of the test's stands for it: one event it sends to the dead window fails at once,
// another when the connection closes, last.
class WakeUpsOfTheDeadWindow {
 public:
  explicit WakeUpsOfTheDeadWindow(::Window window) : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
  }
  bool Connected() const { return display_ != nullptr; }
  // The error comes in now.
  void Close() { XCloseDisplay(display_); }

 private:
  Display* display_;
};

TEST_P(DestroyedWindowTest, TheRunEndsAsAtACloseWithTheSettingsSaved) {
  std::optional<WakeUpsOfTheDeadWindow> wakeUp;
  {
    WindowApp app;
    app.SetUpApplication();
    ASSERT_NE(app.MainWindow(), nullptr) << Platform::Window::LastError();
    app.MainWindow()->Show(true);
    app.inMainLoop = true;
    app.PresentFrame();
    ASSERT_EQ(StoredDword(kKey, kRoot, "InProgress"), 1) << "the run is under way";
    ASSERT_EQ(Sockets().size(), 1u) << "the single-instance socket";

    SDL_SysWMinfo info;
    ASSERT_TRUE(Platform::X11Of(static_cast<SDL_Window*>(app.MainWindow()->NativeHandle()), info)) << "an X window";
    DestroyFromOutside(info.info.x11.window);
    wakeUp.emplace(info.info.x11.window);
    ASSERT_TRUE(wakeUp->Connected());
    if (GetParam() == FirstNotice::kTheErrorOfAPresent) app.PresentFrame();

    Lumo::Testing::StallWatch watch = Lumo::Testing::FrameLoopWatch(app, "the end of the run");
    bool updated = false;
    while (app.PumpStep(updated)) ASSERT_TRUE(watch.Advancing()) << watch.Stalled();
    EXPECT_TRUE(app.shuttingDown);
    EXPECT_EQ(StoredDword(kKey, kRoot, "InProgress"), 0) << "the settings are saved as at a close";
    // A frame after the end goes nowhere, harmlessly.
    app.PresentFrame();
  }
  EXPECT_EQ(Sockets(), std::vector<std::string>{}) << "the single-instance socket is removed";
  // The program would end here, with exit code 1, were the error still Xlib's to handle.
  wakeUp->Close();
}

INSTANTIATE_TEST_SUITE_P(FirstNotices, DestroyedWindowTest,
                         ::testing::Values(FirstNotice::kTheWindowSystemsNotice, FirstNotice::kTheErrorOfAPresent),
                         [](const ::testing::TestParamInfo<FirstNotice>& notice) {
                           return notice.param == FirstNotice::kTheWindowSystemsNotice
                                      ? std::string("TheWindowSystemsNotice")
                                      : std::string("TheErrorOfAPresent");
                         });

}  // namespace
