#include "platform/DestroyedWindowWatch.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/X11Window.h"

namespace Platform {

#if defined(SDL_VIDEO_DRIVER_X11)

// The watches that exist, and what they share: the X error handler, of which Xlib keeps one
// for the whole process, and SDL's window-system events. The error handler runs on the thread
// whose X call met the error: the watches are guarded.
class WatchedWindows {
 public:
  static void Add(DestroyedWindowWatch& watch) {
    SDL_SysWMinfo info;
    if (!X11Of(watch.window_, info)) return;
    watch.display_ = info.info.x11.display;
    watch.xWindow_ = info.info.x11.window;
    const std::lock_guard lock(Mutex());
    if (Watches().empty()) {
      // The destruction itself is told only in the raw X events.
      sysWmEventsBefore_ = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
      SDL_AddEventWatch(OnEvent, nullptr);
    }
    Watches().push_back(&watch);
    // Over SDL's own handler, which puts the desktop's display mode back and passes the error
    // on to Xlib's default, which ends the process. SDL puts its predecessor back when its
    // video ends, and with it takes this one away.
    const XErrorHandler current = XSetErrorHandler(OnXError);
    if (current != OnXError) previous_ = current;
  }

  static void Remove(DestroyedWindowWatch& watch) {
    if (!watch.display_) return;
    if (watch.destroyed_) XSync(static_cast<Display*>(watch.display_), False);
    const std::lock_guard lock(Mutex());
    std::erase(Watches(), &watch);
    if (Watches().empty()) {
      SDL_DelEventWatch(OnEvent, nullptr);
      SDL_EventState(SDL_SYSWMEVENT, sysWmEventsBefore_);
    }
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<DestroyedWindowWatch*>& Watches() {
    static std::vector<DestroyedWindowWatch*> watches;
    return watches;
  }

  static int OnXError(Display* display, XErrorEvent* error) {
    if (TakeError(*error)) return 0;
    return previous_ ? previous_(display, error) : 0;
  }

  // Whether the error is a watched window's: it says the window is not there, or it is known
  // gone already and the program's calls on it fail in other ways too.
  static bool TakeError(const XErrorEvent& error) {
    const std::lock_guard lock(Mutex());
    for (DestroyedWindowWatch* watch : Watches()) {
      if (watch->display_ != error.display || watch->xWindow_ != error.resourceid) continue;
      if (error.error_code == BadWindow || error.error_code == BadDrawable) watch->destroyed_ = true;
      return watch->destroyed_;
    }
    return false;
  }

  // Runs where SDL reads the X events, on the main thread.
  static int OnEvent(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify) return 0;
    const std::lock_guard lock(Mutex());
    for (DestroyedWindowWatch* watch : Watches()) {
      // SDL destroys its X window itself when it makes it anew: the id is the one it has now.
      SDL_SysWMinfo info;
      if (X11Of(watch->window_, info)) watch->xWindow_ = info.info.x11.window;
      if (x.xdestroywindow.window == watch->xWindow_) watch->destroyed_ = true;
    }
    return 0;
  }

  static inline XErrorHandler previous_ = nullptr;
  static inline Uint8 sysWmEventsBefore_ = SDL_DISABLE;
};

DestroyedWindowWatch::DestroyedWindowWatch(SDL_Window* window) : window_(window) { WatchedWindows::Add(*this); }

DestroyedWindowWatch::~DestroyedWindowWatch() { WatchedWindows::Remove(*this); }

#else

DestroyedWindowWatch::DestroyedWindowWatch(SDL_Window* window) : window_(window) {}

DestroyedWindowWatch::~DestroyedWindowWatch() = default;

#endif

}  // namespace Platform
