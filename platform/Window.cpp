#include "platform/Window.h"

#include <SDL.h>

#include <cstring>

#include "platform/Clock.h"
#include "platform/DestroyedWindowWatch.h"
#include "platform/KeyCodes.h"
#include "platform/PointerNews.h"
#include "platform/Utf8.h"
#include "platform/WindowSystemSize.h"
#include "platform/sdl/SdlKeyMap.h"

namespace Platform {
namespace {

SDL_Window* Sdl(void* window) { return static_cast<SDL_Window*>(window); }

// The event type WakeUp pushes; registered once.
Uint32 WakeUpEventType() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

uintptr_t MouseBits(Uint32 buttons) {
  const SDL_Keymod mods = SDL_GetModState();
  uintptr_t bits = 0;
  if (buttons & SDL_BUTTON_LMASK) bits |= kMkLButton;
  if (buttons & SDL_BUTTON_RMASK) bits |= kMkRButton;
  if (buttons & SDL_BUTTON_MMASK) bits |= kMkMButton;
  if (mods & KMOD_SHIFT) bits |= kMkShift;
  if (mods & KMOD_CTRL) bits |= kMkControl;
  return bits;
}

// The character a key gives by itself where no text event comes: the control characters.
int ControlCharacterOf(int virtualKey, bool ctrl, bool alt) {
  if (alt) return 0;
  if (ctrl) return (virtualKey >= kVkA && virtualKey <= kVkA + 25) ? virtualKey - kVkA + 1 : 0;
  switch (virtualKey) {
    case kVkBack:
      return 8;
    case kVkTab:
      return 9;
    case kVkReturn:
      return 13;
    case kVkEscape:
      return 27;
    default:
      return 0;
  }
}

void AppendCharacters(std::string_view utf8, std::vector<WindowMessage>& out) {
  for (size_t position = 0; position < utf8.size();) {
    char32_t code = NextUtf8(utf8, position);
    // Character messages carry one 16-bit unit: what does not fit becomes U+FFFD.
    if (code >= 0x10000) code = 0xFFFD;
    out.push_back({kWmChar, code, 1});
  }
}

// What moves the pointer over a window or takes it in or out changes what PointerPosition
// reads. SDL calls this in the thread that queues the event, once its own record of the
// pointer is up to date; the window's id comes as the user data.
int PostPointerNews(void* windowId, SDL_Event* event) {
  const auto id = static_cast<Uint32>(reinterpret_cast<uintptr_t>(windowId));
  const bool moved = event->type == SDL_MOUSEMOTION && event->motion.windowID == id;
  const bool crossed = event->type == SDL_WINDOWEVENT && event->window.windowID == id &&
                       (event->window.event == SDL_WINDOWEVENT_ENTER || event->window.event == SDL_WINDOWEVENT_LEAVE);
  if (moved || crossed) PointerNews::Post();
  return 0;
}

void* WatchData(Uint32 windowId) { return reinterpret_cast<void*>(uintptr_t{windowId}); }

// Starts SDL's video for a window a person sees. Where no desktop answers, SDL falls back on
// its drivers that show nothing (offscreen, dummy): a program would then run unseen until
// someone ended it. Those count only when SDL_VIDEODRIVER names them, as headless runs do.
bool StartVisibleVideo() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool unseen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (unseen && !(asked && *asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("no display to show a window on (is DISPLAY or WAYLAND_DISPLAY set to a running one?)");
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const std::string& titleUtf8, const WindowRect& placement, bool fullScreen) {
  // The desktop's screensaver may start while the program runs (SDL would hold it off).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  DestroyedWindowWatch::CatchXErrors();
  if (!StartVisibleVideo()) return nullptr;
  const Uint32 flags = SDL_WINDOW_HIDDEN | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window =
      SDL_CreateWindow(titleUtf8.c_str(), placement.x, placement.y, placement.width, placement.height, flags);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  WakeUpEventType();
  SDL_StartTextInput();
  return std::unique_ptr<Window>(new Window(window, fullScreen));
}

std::string Window::LastError() { return SDL_GetError(); }

WindowRect Window::WorkArea() {
  // Asked before any window exists too: the desktop is reached for the question.
  SDL_Rect area{0, 0, 1024, 768};
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {area.x, area.y, area.w, area.h};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) SDL_GetDisplayBounds(0, &area);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return {area.x, area.y, area.w, area.h};
}

Window::Window(void* window, bool fullScreen)
    : window_(window),
      windowId_(SDL_GetWindowID(Sdl(window))),
      fullScreen_(fullScreen),
      destroyedWatch_(std::make_unique<DestroyedWindowWatch>(Sdl(window))) {
  SDL_AddEventWatch(PostPointerNews, WatchData(windowId_));
}

Window::~Window() {
  SDL_DelEventWatch(PostPointerNews, WatchData(windowId_));
  destroyedWatch_->BeforeSdlDestroys();
  SDL_DestroyWindow(Sdl(window_));
  // A window destroyed from outside has its last errors still coming: they come in now.
  destroyedWatch_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetTitle(const std::string& titleUtf8) { SDL_SetWindowTitle(Sdl(window_), titleUtf8.c_str()); }

void Window::Show(bool activate) {
  // SDL waits for the window system to report the window shown, which it never does for a
  // window that is gone.
  if (destroyedWatch_->Destroyed()) return;
  // SDL shows a full-screen window by asking the window manager for it, then waits a tenth of
  // a second for the answer; where none runs, no answer comes. The window is then shown as a
  // plain one and covers the display itself, at once.
  const bool coverItself = fullScreen_ && WindowManagerAbsent(Sdl(window_));
  if (coverItself) SDL_SetWindowFullscreen(Sdl(window_), 0);
  SDL_ShowWindow(Sdl(window_));
  if (coverItself) CoverDisplay(Sdl(window_));
  if (activate) SDL_RaiseWindow(Sdl(window_));
}

void Window::Hide() {
  // As Show: no report comes for a window that is gone.
  if (!destroyedWatch_->Destroyed()) SDL_HideWindow(Sdl(window_));
}

void Window::Raise() {
  SDL_RestoreWindow(Sdl(window_));
  SDL_RaiseWindow(Sdl(window_));
}

void Window::Move(int x, int y) { SDL_SetWindowPosition(Sdl(window_), x, y); }

void Window::Translate(const void* raw, std::vector<WindowMessage>& out) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
  switch (event.type) {
    case SDL_QUIT:
      out.push_back({kWmClose, 0, 0});
      return;
    case SDL_DISPLAYEVENT:
      out.push_back({kWmDisplayChange, 0, 0});
      return;
    case SDL_WINDOWEVENT: {
      if (event.window.windowID != windowId_) return;
      const SDL_WindowEvent& w = event.window;
      switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.push_back({kWmClose, 0, 0});
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.push_back({kWmActivateApp, 1, 0});
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.push_back({kWmActivateApp, 0, 0});
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          out.push_back({kWmSize, kSizeMinimized, 0});
          break;
        case SDL_WINDOWEVENT_MAXIMIZED:
          out.push_back({kWmSize, kSizeMaximized, 0});
          break;
        case SDL_WINDOWEVENT_RESTORED: {
          int width = 0, height = 0;
          SDL_GetWindowSize(Sdl(window_), &width, &height);
          out.push_back({kWmSize, kSizeRestored, PackPoint(width, height)});
          break;
        }
        case SDL_WINDOWEVENT_MOVED:
          out.push_back({kWmMove, 0, PackPoint(w.data1, w.data2)});
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          out.push_back({kWmPaint, 0, 0});
          break;
        default:
          break;
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.windowID != windowId_) return;
      const int key = VirtualKeyOf(event.key.keysym.sym);
      if (key == 0) return;
      const bool down = event.type == SDL_KEYDOWN;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0 || key == kVkMenu;
      const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
      // As on the original desktop, keys with Alt (and F10) are system keys unless Ctrl is held.
      const bool system = (alt && !ctrl) || key == kVkF10;
      const uint32_t message = down ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
      intptr_t lParam = 1 | ((event.key.keysym.scancode & 0xFF) << 16);
      if (alt) lParam |= intptr_t{1} << 29;
      if (!down || event.key.repeat) lParam |= intptr_t{1} << 30;
      if (!down) lParam |= intptr_t{1} << 31;
      out.push_back({message, static_cast<uintptr_t>(key), lParam});
      if (down) {
        if (const int character = ControlCharacterOf(key, ctrl, alt))
          out.push_back({kWmChar, static_cast<uintptr_t>(character), 1});
      }
      return;
    }
    case SDL_TEXTINPUT:
      if (event.text.windowID == windowId_) AppendCharacters(event.text.text, out);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.windowID != windowId_) return;
      out.push_back({kWmMouseMove, MouseBits(event.motion.state), PackPoint(event.motion.x, event.motion.y)});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.windowID != windowId_) return;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const bool twice = down && event.button.clicks >= 2 && event.button.clicks % 2 == 0;
      uint32_t message = 0;
      switch (event.button.button) {
        case SDL_BUTTON_LEFT:
          message = down ? (twice ? kWmLButtonDblClk : kWmLButtonDown) : kWmLButtonUp;
          break;
        case SDL_BUTTON_RIGHT:
          message = down ? (twice ? kWmRButtonDblClk : kWmRButtonDown) : kWmRButtonUp;
          break;
        case SDL_BUTTON_MIDDLE:
          message = down ? kWmMButtonDown : kWmMButtonUp;
          break;
        default:
          return;
      }
      out.push_back(
          {message, MouseBits(SDL_GetMouseState(nullptr, nullptr)), PackPoint(event.button.x, event.button.y)});
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.windowID != windowId_ || event.wheel.y == 0) return;
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      int x = 0, y = 0;
      const Uint32 buttons = SDL_GetMouseState(&x, &y);
      const auto distance = static_cast<uint16_t>(notches * kWheelDelta);
      out.push_back({kWmMouseWheel, (static_cast<uintptr_t>(distance) << 16) | MouseBits(buttons), PackPoint(x, y)});
      return;
    }
    default:
      return;
  }
}

void Window::PumpMessages(std::vector<WindowMessage>& out) {
  destroyedWatch_->LookAhead();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(&event, out);
  // The window gone, the program ends as a close of the window ends it.
  if (!destructionTold_ && destroyedWatch_->Destroyed()) {
    destructionTold_ = true;
    out.push_back({kWmClose, 0, 0});
  }
  if (timerPeriod_ > 0 && static_cast<int32_t>(TickCount() - nextTimerTick_) >= 0) {
    out.push_back({kWmTimer, timerId_, 0});
    nextTimerTick_ = TickCount() + timerPeriod_;
  }
}

bool Window::WaitForEvents(uint32_t timeoutMs) {
  if (timerPeriod_ > 0) {
    const auto untilTimer = static_cast<int32_t>(nextTimerTick_ - TickCount());
    if (untilTimer <= 0) return true;
    if (static_cast<uint32_t>(untilTimer) < timeoutMs) timeoutMs = static_cast<uint32_t>(untilTimer);
  }
  return WaitForInput(timeoutMs);
}

bool Window::WaitForInput(uint32_t timeoutMs) {
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs)) == 1;
}

void Window::WakeUp() {
  SDL_Event event{};
  event.type = WakeUpEventType();
  SDL_PushEvent(&event);
}

bool Window::PointerPosition(int& x, int& y) {
  if (!SDL_GetMouseFocus()) return false;
  SDL_GetMouseState(&x, &y);
  return true;
}

void Window::SetTimer(uintptr_t id, uint32_t periodMs) {
  timerId_ = id;
  timerPeriod_ = periodMs;
  nextTimerTick_ = TickCount() + periodMs;
}

void Window::CaptureMouse(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

void Window::SetTextInputSpot(int x, int y) {
  SDL_Rect spot{x, y, 1, 1};
  SDL_SetTextInputRect(&spot);
}

bool Window::IsMinimized() const { return (SDL_GetWindowFlags(Sdl(window_)) & SDL_WINDOW_MINIMIZED) != 0; }

bool Window::HasFocus() const { return (SDL_GetWindowFlags(Sdl(window_)) & SDL_WINDOW_INPUT_FOCUS) != 0; }

WindowRect Window::Placement() const {
  WindowRect rect;
  SDL_GetWindowPosition(Sdl(window_), &rect.x, &rect.y);
  SDL_GetWindowSize(Sdl(window_), &rect.width, &rect.height);
  return rect;
}

bool Window::PointerInside(int clientWidth, int clientHeight) const {
  if (SDL_GetMouseFocus() != Sdl(window_)) return false;
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  return x >= 0 && y >= 0 && x < clientWidth && y < clientHeight;
}

}  // namespace Platform
