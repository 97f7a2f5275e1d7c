#include "PlaybackViewer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <set>
#include <thread>

namespace {

// Presses a moment apart, as a hand gives them, each read in a frame of its own.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

}  // namespace

PlaybackViewer::PlaybackViewer(const std::string& display)
    : display_(XOpenDisplay(display.empty() ? nullptr : display.c_str())) {
  if (!display_) return;
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, False);
}

PlaybackViewer::~PlaybackViewer() {
  if (display_) XCloseDisplay(display_);
}

bool PlaybackViewer::SpeedUp(int presses, std::chrono::milliseconds limit) { return Press(XK_KP_Add, presses, limit); }

bool PlaybackViewer::FastForwardToTheEnd(std::chrono::milliseconds limit) { return Press(XK_0, 1, limit); }

bool PlaybackViewer::Press(unsigned long keysym, int presses, std::chrono::milliseconds limit) {
  const KeyCode key = display_ ? XKeysymToKeycode(display_, keysym) : 0;
  if (!key || !AwaitFocusedWindow(std::chrono::steady_clock::now() + limit)) return false;
  for (int press = 0; press < presses; ++press) {
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XSync(display_, False);
    Pause();
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    XSync(display_, False);
    Pause();
  }
  return true;
}

// With no window manager, SDL gives its window the focus itself right after showing it: keys
// pressed before that would find no window of the program's to go to.
bool PlaybackViewer::AwaitFocusedWindow(std::chrono::steady_clock::time_point end) {
  std::set<Window> shown;
  while (std::chrono::steady_clock::now() < end) {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == MapNotify) shown.insert(event.xmap.window);
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    if (shown.contains(focus)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
