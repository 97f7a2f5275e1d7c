#include "PlaybackViewer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cstdio>
#include <set>
#include <thread>

#include "StallWatch.h"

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

bool PlaybackViewer::SpeedUp(int presses, pid_t program) { return Press(XK_KP_Add, presses, program); }

bool PlaybackViewer::FastForwardToTheEnd(pid_t program) { return Press(XK_0, 1, program); }

bool PlaybackViewer::Press(unsigned long keysym, int presses, pid_t program) {
  const KeyCode key = display_ ? XKeysymToKeycode(display_, keysym) : 0;
  if (!key || !AwaitFocusedWindow(program)) return false;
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
// pressed before that would find no window of the program's to go to. A program that ended
// shows none.
bool PlaybackViewer::AwaitFocusedWindow(pid_t program) {
  std::set<Window> shown;
  bool focused = false;
  Lumo::Testing::StallWatch watch = Lumo::Testing::ProgramWatch(program, "the played program's window");
  const auto focusedOrEnded = [&] {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == MapNotify) shown.insert(event.xmap.window);
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    focused = shown.contains(focus);
    return focused || Lumo::Testing::ProcessEnded(program);
  };
  if (!Lumo::Testing::WaitWhileAdvancing(watch, focusedOrEnded, std::chrono::milliseconds(50))) {
    std::fprintf(stderr, "%s\n", watch.Stalled().c_str());
  }
  return focused;
}
