// A private Xvfb server at 1024 x 768 and a connection to it that watches its top-level windows:
// when the first one maps, what the screen shows inside it, and the pointer and keys through XTest.
#pragma once

#include <X11/Xlib.h>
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
  void ClickAt(int x, int y);
  void MoveTo(int x, int y);
  // Presses and releases the keys of the text: small letters, digits and "\n" for Return.
  void Type(const std::string& text);

 private:
  std::unique_ptr<ChildProcess> server_;
  Display* display_ = nullptr;
  std::string display_name_;
};
