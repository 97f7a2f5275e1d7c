#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "FreshXdgFolders.h"
#include "StallWatch.h"
#include "TempFolder.h"

namespace {

// The first window named so, at most two levels below the root.
Window FindWindowNamed(Display* display, Window parent, const char* name, int depth) {
  Window root = 0;
  Window ignored = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &ignored, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    // The toolkit names its windows in UTF-8, which only this reader takes.
    XTextProperty windowName{};
    if (XGetWMName(display, children[i], &windowName) && windowName.value) {
      if (reinterpret_cast<const char*>(windowName.value) == std::string(name)) found = children[i];
      XFree(windowName.value);
    }
    if (!found && depth > 0) found = FindWindowNamed(display, children[i], name, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

// What the window's close box sends.
void AskToClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// The demo started with "-crash" in a folder of its own, under the virtual X server: it
// writes "crash.txt", shows the crash window, and ends once the window is closed.
TEST(DemoCrashTest, TheCrashOptionWritesTheReportAndEndsWhenTheWindowCloses) {
  TempFolder home;
  UseFreshXdgFolders(home.Path());
  const TempFolder work;
  const std::string program = LUMO_DEMO_PROGRAM;

  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(work.Path().c_str()) != 0) ::_exit(126);
    const int errors = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(errors, STDERR_FILENO);
    ::execl(program.c_str(), program.c_str(), "-crash", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(child, 0);

  // The program's start, its report and its window are waited for while it works.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  Window box = 0;
  int status = 0;
  bool ended = false;
  Lumo::Testing::StallWatch crashing = Lumo::Testing::ProgramWatch(child, "the crash window");
  while (!box && !ended && crashing.Advancing()) {
    box = FindWindowNamed(display, DefaultRootWindow(display), "Fatal Error!", 2);
    ended = ::waitpid(child, &status, WNOHANG) == child;
    if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_NE(box, 0u) << "no crash window; the program " << (ended ? "ended" : crashing.Stalled()) << "\n"
                     << work.Read("stderr.txt");

  // The whole report is on disk before the window shows.
  const std::string report = work.Read("crash.txt");
  EXPECT_TRUE(report.starts_with("Exception: Access Violation (code 0xc0000005)")) << report;
  EXPECT_NE(report.find("\r\nProduct: LumoDemo\r\n"), std::string::npos) << report;

  if (box) AskToClose(display, box);
  XCloseDisplay(display);
  Lumo::Testing::StallWatch closing = Lumo::Testing::ProgramWatch(child, "the program's end after its crash window");
  while (!ended && closing.Advancing()) {
    ended = ::waitpid(child, &status, WNOHANG) == child;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  EXPECT_TRUE(ended) << "the program did not end when its crash window closed: " << closing.Stalled();
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a crash does not end as a clean exit";
}

}  // namespace
