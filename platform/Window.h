#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/WindowMessage.h"

namespace Platform {

class DestroyedWindowWatch;

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The program's one window. Everything the desktop tells it arrives as window messages
// (key codes with their virtual-key values, clicks with double clicks, wheel notches of
// 120, characters as 16-bit units with the control characters Ctrl+letter gives), in the
// order it happened; the window timer is synthesised by the pump. A window the window system
// destroyed from outside (another program did) is told as a close, once; the calls on it
// then do nothing harmful. Main thread only, except WakeUp.
class Window {
 public:
  // A framed window at (x, y) of that client size, or a borderless one covering the desktop
  // when full screen. Null when the window cannot be made; LastError tells why.
  static std::unique_ptr<Window> Create(const std::string& titleUtf8, const WindowRect& placement, bool fullScreen);
  static std::string LastError();
  // The desktop's work area (without panels), or the whole screen when unknown.
  static WindowRect WorkArea();

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetTitle(const std::string& titleUtf8);
  void Show(bool activate);
  void Hide();
  void Raise();
  void Move(int x, int y);

  // Appends the messages of the events that arrived since the last pump.
  void PumpMessages(std::vector<WindowMessage>& out);
  // Sleeps until an event arrives, the window timer is due or the time is up; false when it
  // timed out.
  bool WaitForEvents(uint32_t timeoutMs);
  // As WaitForEvents, but the window timer does not end the sleep: its message is made by the
  // next pump once it is due.
  bool WaitForInput(uint32_t timeoutMs);
  // Ends a WaitForEvents early; safe from any thread.
  static void WakeUp();
  // The pointer's last known place in the window that has it, from the events pumped so
  // far; false while no window has the pointer. Safe from any thread. PointerNews tells when
  // it may have changed.
  static bool PointerPosition(int& x, int& y);

  // WM_TIMER with this id every period milliseconds; a period of 0 stops it.
  void SetTimer(uintptr_t id, uint32_t periodMs);
  void CaptureMouse(bool capture);
  // Where text typed in the window goes, for the desktop's input method.
  void SetTextInputSpot(int x, int y);

  bool IsFullScreen() const { return fullScreen_; }
  bool IsMinimized() const;
  bool HasFocus() const;
  // The outer window's top-left corner on the desktop (the normal placement).
  WindowRect Placement() const;
  // Whether the pointer is over this window, inside a client area of that size.
  bool PointerInside(int clientWidth, int clientHeight) const;

  // The toolkit's own window, for the platform's display; nothing else uses it.
  void* NativeHandle() const { return window_; }

 private:
  explicit Window(void* window, bool fullScreen);
  void Translate(const void* event, std::vector<WindowMessage>& out);

  void* window_;
  uint32_t windowId_;
  bool fullScreen_;
  uintptr_t timerId_ = 0;
  uint32_t timerPeriod_ = 0;
  uint32_t nextTimerTick_ = 0;
  std::unique_ptr<DestroyedWindowWatch> destroyedWatch_;
  bool destructionTold_ = false;
};

}  // namespace Platform
