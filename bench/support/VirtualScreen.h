// A private Xvfb server at 1024 x 768 and a connection to it that watches its top-level windows:
// when the first one maps, what the screen shows inside it, how often it is drawn to, and the
// pointer and keys through XTest.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ChildProcess.h"

struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class VirtualScreen {
 public:
  using Clock = std::chrono::steady_clock;
  using FrameTest = std::function<bool(XImage& frame)>;

  VirtualScreen();
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // Empty when the server could not be started (no Xvfb installed, for one).
  const std::string& DisplayName() const { return display_name_; }

  // Waits for the first top-level window to map; gives the moment the server reported it.
  bool WaitForFirstWindow(Clock::time_point deadline, Clock::time_point& mapped, ScreenArea& area);
  // Reads the area back from the server until `test` holds; gives the moment that frame was read.
  bool WaitForFrame(const ScreenArea& area, const FrameTest& test, Clock::time_point deadline,
                    Clock::time_point& shown);
  // Reads the area back once and hands the frame to `look`; false when it could not be read.
  bool ReadFrame(const ScreenArea& area, const std::function<void(XImage& frame)>& look);
  void ClickAt(int x, int y);
  void MoveTo(int x, int y);
  // Presses and releases the keys of the text: small letters, digits and "\n" for Return.
  void Type(const std::string& text);
  // Presses and releases one key, with Control held when asked.
  void Key(KeySym symbol, bool control = false);

  // Starts counting the presents to the topmost window that shows now; false when none shows.
  bool WatchPresents();
  // The presents to the first window over the span, from now. The X server's damage reports
  // are the measure: a present is a burst of reports, a new one starting after a quiet gap
  // shorter than any display refresh, so that a frame copied in several requests counts once.
  int CountPresents(Clock::duration span);

 private:
  std::unique_ptr<ChildProcess> server_;
  Display* display_ = nullptr;
  std::string display_name_;
  Damage damage_ = 0;
  int damage_event_base_ = 0;
};
