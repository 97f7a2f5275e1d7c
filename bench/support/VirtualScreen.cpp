/*
 * Starts an Xvfb server as a child process, connects to it, and measures programs shown on it
 * through window events, frames read back and damage reports. The constructor sets display_name_
 * last, so a non-empty name means the connection is open, which the other methods need.
 * WaitForFirstWindow gives the area that WaitForFrame and ReadFrame read, and WatchPresents must
 * succeed before CountPresents can count. All methods share one connection and its event queue,
 * and both WaitForFirstWindow and CountPresents discard events they do not want.
 */
#include "VirtualScreen.h"

#include <poll.h>
#include <unistd.h>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>

namespace {

constexpr auto kServerStartLimit = std::chrono::seconds(10);

// A window can vanish while it is read; such errors must not end the benchmark.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Xvfb picks a free display itself and writes its number to the descriptor given by -displayfd.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    // Waits in slices of 100 ms so that the deadline is looked at again even if the server stays
    // silent.
    if (poll(&ready, 1, 100) <= 0) continue;
    char c = 0;
    // Zero bytes means that the writing end is closed, as when the server exits early; waiting on
    // would be pointless.
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  return {};
}

}  // namespace

VirtualScreen::VirtualScreen() {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return;
  server_ = std::make_unique<ChildProcess>(
      "Xvfb", std::vector<std::string>{"-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
      std::vector<std::string>{"PATH=/usr/bin:/bin"}, "/", pipe_ends[1]);
  // The child has its own copy. With this one left open, the pipe would never report its end if
  // the server died.
  close(pipe_ends[1]);
  const std::string number = server_->Started() ? ReadDisplayNumber(pipe_ends[0]) : std::string();
  close(pipe_ends[0]);
  if (number.empty()) return;

  // Xlib's default handler ends the process on a protocol error. The handler set here holds for
  // the whole process, not just this connection.
  XSetErrorHandler(IgnoreError);
  display_ = XOpenDisplay((":" + number).c_str());
  if (display_ == nullptr) return;
  // Asks for the map events of the root's direct children, which WaitForFirstWindow depends on.
  // The sync makes sure the server has the request before anyone learns the display's name and
  // starts a program.
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, False);
  display_name_ = ":" + number;
}

VirtualScreen::~VirtualScreen() {
  // server_ is destroyed after this body in either case, so the connection closes before its
  // server is ended.
  if (display_ == nullptr) return;
  if (damage_ != 0) XDamageDestroy(display_, damage_);
  XCloseDisplay(display_);
}

bool VirtualScreen::WaitForFirstWindow(Clock::time_point deadline, Clock::time_point& mapped, ScreenArea& area) {
  const Window root = DefaultRootWindow(display_);
  while (Clock::now() < deadline) {
    // XNextEvent blocks without a limit, so it is called only once an event is queued; the short
    // poll keeps the deadline in force.
    if (XPending(display_) == 0) {
      pollfd ready{ConnectionNumber(display_), POLLIN, 0};
      poll(&ready, 1, 5);
      continue;
    }
    XEvent event;
    XNextEvent(display_, &event);
    // Override-redirect windows, such as menus and tooltips, do not count as a program's window.
    if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect) continue;
    // Taken before the attribute request, whose round trip would otherwise be added to the figure.
    mapped = Clock::now();
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, event.xmap.window, &attributes) == 0) return false;
    // Only what lies on the screen can be read back.
    area.x = std::max(attributes.x, 0);
    area.y = std::max(attributes.y, 0);
    // The right edge is clipped first, then the left taken off: a window at x = -10, 200 wide,
    // gives x = 0 and width 190.
    area.width = std::min(attributes.x + attributes.width, DisplayWidth(display_, 0)) - area.x;
    area.height = std::min(attributes.y + attributes.height, DisplayHeight(display_, 0)) - area.y;
    return area.width > 0 && area.height > 0;
  }
  return false;
}

bool VirtualScreen::WaitForFrame(const ScreenArea& area, const FrameTest& test, Clock::time_point deadline,
                                 Clock::time_point& shown) {
  const Window root = DefaultRootWindow(display_);
  while (Clock::now() < deadline) {
    XImage* frame = XGetImage(display_, root, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    // The moment is noted before the test runs, so the time the test takes is not charged to the
    // program.
    const Clock::time_point read = Clock::now();
    if (frame == nullptr) continue;
    const bool found = test(*frame);
    XDestroyImage(frame);
    if (found) {
      shown = read;
      return true;
    }
  }
  return false;
}

bool VirtualScreen::ReadFrame(const ScreenArea& area, const std::function<void(XImage& frame)>& look) {
  XImage* frame =
      XGetImage(display_, DefaultRootWindow(display_), area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
  if (frame == nullptr) return false;
  // The frame is freed right afterwards, so `look` must not keep a reference to it.
  look(*frame);
  XDestroyImage(frame);
  return true;
}

void VirtualScreen::ClickAt(int x, int y) {
  MoveTo(x, y);
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  XFlush(display_);
}

void VirtualScreen::MoveTo(int x, int y) {
  XTestFakeMotionEvent(display_, 0, x, y, CurrentTime);
  XFlush(display_);
}

void VirtualScreen::Type(const std::string& text) {
  for (const char c : text) {
    // For printable ASCII the keysym equals the character code, so a cast is enough. No Shift is
    // pressed, hence the limit to small letters and digits.
    const KeySym symbol = c == '\n' ? XK_Return : static_cast<KeySym>(c);
    const KeyCode key = XKeysymToKeycode(display_, symbol);
    if (key == 0) continue;
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
  }
  XFlush(display_);
}

void VirtualScreen::Key(KeySym symbol, bool control) {
  const KeyCode key = XKeysymToKeycode(display_, symbol);
  const KeyCode control_key = XKeysymToKeycode(display_, XK_Control_L);
  if (key == 0) return;
  // Control goes down before the key and up after it, so that the program sees the key as a
  // shortcut.
  if (control) XTestFakeKeyEvent(display_, control_key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  if (control) XTestFakeKeyEvent(display_, control_key, False, CurrentTime);
  XFlush(display_);
}

bool VirtualScreen::WatchPresents() {
  int error_base = 0;
  // The event base is asked for once and kept, since CountPresents needs it to recognise damage
  // events.
  if (damage_event_base_ == 0 && !XDamageQueryExtension(display_, &damage_event_base_, &error_base)) return false;
  // Drops an earlier watch, so that a repeated call follows the current window and leaves one
  // damage object at most.
  if (damage_ != 0) XDamageDestroy(display_, damage_);
  damage_ = 0;
  // A program may replace its first window (the game does, once it has tried its renderer): the
  // topmost window that shows now is the one drawn to.
  const Window root = DefaultRootWindow(display_);
  Window root_back = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display_, root, &root_back, &parent, &children, &count) == 0) return false;
  Window shown = 0;
  // XQueryTree lists children from bottom to top, so the search runs from the end. Windows of 1
  // pixel are passed over as not being drawn to.
  for (unsigned int index = count; index > 0 && shown == 0; --index) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, children[index - 1], &attributes) == 0) continue;
    if (attributes.map_state == IsViewable && !attributes.override_redirect && attributes.width > 1 &&
        attributes.height > 1) {
      shown = children[index - 1];
    }
  }
  if (children != nullptr) XFree(children);
  if (shown == 0) return false;
  // With this level a report comes when the damage goes from empty to non-empty, then none until
  // it is subtracted.
  damage_ = XDamageCreate(display_, shown, XDamageReportNonEmpty);
  XSync(display_, False);
  return damage_ != 0;
}

int VirtualScreen::CountPresents(Clock::duration span) {
  // Well below the 8 ms of a 120 Hz display, well above the gap between one frame's requests.
  constexpr auto kQuietGap = std::chrono::milliseconds(4);
  if (damage_ == 0) return 0;
  // What was drawn before the span does not count.
  XDamageSubtract(display_, damage_, None, None);
  // The sync brings in all reports sent so far, so that the loop below can throw them away.
  XSync(display_, False);
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
  }
  const Clock::time_point end = Clock::now() + span;
  // Set a second back so that the first report in the span is far enough from it to count.
  Clock::time_point last_report = Clock::now() - std::chrono::seconds(1);
  int presents = 0;
  while (Clock::now() < end) {
    if (XPending(display_) == 0) {
      pollfd ready{ConnectionNumber(display_), POLLIN, 0};
      poll(&ready, 1, 1);
      continue;
    }
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != damage_event_base_ + XDamageNotify) continue;
    // Subtracting re-arms the report: the next drawing sends one again.
    XDamageSubtract(display_, damage_, None, None);
    XFlush(display_);
    const Clock::time_point now = Clock::now();
    // The gap runs from the latest report, counted or not: reports at 0, 1, 2 and 16 ms make two
    // presents, at 0 and at 16.
    if (now - last_report > kQuietGap) ++presents;
    last_report = now;
  }
  return presents;
}
