// The virtual X server a test runs the game's program on: its frames read back, and a
// player's pointer and keys sent through XTest, each a moment apart as a hand gives them.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ScreenFrames.h"
#include "ShippedUiFile.h"

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

struct Frame {
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * kScreenWidth + x)]; }
};

// The share of the area's pixels that differ clearly between two frames.
inline double ChangedShare(const Frame& a, const Frame& b, const Rect& area) {
  int changed = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::uint32_t p = a.At(x, y);
      const std::uint32_t q = b.At(x, y);
      int distance = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        distance += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
      }
      if (distance > 24) ++changed;
    }
  }
  return static_cast<double>(changed) / (area.width * area.height);
}

// The X server the test runs on, read back and driven through XTest.
class XTestScreen {
 public:
  XTestScreen() : display_(XOpenDisplay(nullptr)) {}
  ~XTestScreen() {
    if (display_) XCloseDisplay(display_);
  }
  bool Open() const { return display_ != nullptr; }

  Frame Grab() {
    Frame frame;
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
    if (!image) return frame;
    frame.pixels.reserve(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const Colour c = PixelAt(*image, x, y);
        frame.pixels.push_back(static_cast<std::uint32_t>(c.red << 16 | c.green << 8 | c.blue));
      }
    }
    XDestroyImage(image);
    return frame;
  }

  bool MainMenuShown() {
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
    if (!image) return false;
    const bool shown = ShowsMainMenu(*image);
    XDestroyImage(image);
    return shown;
  }

  void MoveTo(int x, int y) {
    XTestFakeMotionEvent(display_, 0, x, y, CurrentTime);
    XSync(display_, False);
  }

  // Pressed and released a moment apart, as a hand does, and the pointer moved off the control
  // afterwards so that no hover lingers in the next frames compared.
  void Click(const Rect& control) {
    MoveTo(control.CentreX(), control.CentreY());
    Pause();
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XSync(display_, False);
    Pause();
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
    Pause();
    MoveTo(kScreenWidth - 2, kScreenHeight - 2);
  }

  void ClickAt(int x, int y) { Click({x, y, 1, 1}); }

  void Key(KeySym symbol, bool shifted = false) { KeyWith(shifted ? XK_Shift_L : NoSymbol, symbol); }

  // The key pressed and released while the modifier key (none with NoSymbol) is held.
  void KeyWith(KeySym modifier, KeySym symbol) {
    const KeyCode held = modifier == NoSymbol ? 0 : XKeysymToKeycode(display_, modifier);
    if (held) XTestFakeKeyEvent(display_, held, True, CurrentTime);
    const KeyCode key = XKeysymToKeycode(display_, symbol);
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XSync(display_, False);
    Pause();
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    if (held) XTestFakeKeyEvent(display_, held, False, CurrentTime);
    XSync(display_, False);
    Pause();
  }

  void Type(const std::string& text) {
    for (const char c : text) {
      const bool upper = c >= 'A' && c <= 'Z';
      Key(static_cast<KeySym>(upper ? c - 'A' + 'a' : c), upper);
    }
  }

 private:
  // Events the game reads in one frame could otherwise fold into one.
  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

  Display* display_;
};
