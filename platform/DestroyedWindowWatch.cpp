#include "platform/DestroyedWindowWatch.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/X11Window.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlibint.h>
#endif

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
    // SDL calls the event watch under a lock of its own, which then takes this one: SDL is
    // called outside this one.
    bool first = false;
    {
      const std::lock_guard lock(Mutex());
      first = Watches().empty();
      Watches().push_back(&watch);
    }
    if (first) {
      // The destruction itself is told only in the raw X events.
      sysWmEventsBefore_ = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
      SDL_AddEventWatch(OnEvent, nullptr);
    }
  }

  // Under SDL's own handler, which puts the desktop's display mode back and passes the error
  // on to the handler it found when its video started. SDL puts that one back when its video
  // ends and only then closes its connections, whose last errors then come in: this one must
  // be what SDL finds. Xlib's default after it ends the process.
  static void CatchErrors() {
    if (previous_) return;
    previous_ = XSetErrorHandler(OnXError);
  }

  static void Remove(DestroyedWindowWatch& watch) {
    if (!watch.display_) return;
    if (watch.destroyed_) XSync(static_cast<Display*>(watch.display_), False);
    bool last = false;
    {
      const std::lock_guard lock(Mutex());
      std::erase(Watches(), &watch);
      last = Watches().empty();
      if (watch.destroyed_) GoneWindows().push_back(watch.xWindow_);
    }
    if (last) {
      SDL_DelEventWatch(OnEvent, nullptr);
      SDL_EventState(SDL_SYSWMEVENT, sysWmEventsBefore_);
    }
  }

  static void LookAhead(DestroyedWindowWatch& watch) {
    if (!watch.display_ || watch.destroyed_) return;
    const std::lock_guard lock(Mutex());
    if (Queued(watch)) watch.destroyed_ = true;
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
  // The ids of watched windows that were destroyed from outside. SDL wakes a wait for events
  // by sending an event to the window over a second connection of its own, whose errors come
  // in only when SDL's video closes that connection, after the watch has ended.
  static std::vector<unsigned long>& GoneWindows() {
    static std::vector<unsigned long> gone;
    return gone;
  }

  static int OnXError(Display* display, XErrorEvent* error) {
    if (TakeError(*error)) return 0;
    return previous_ ? previous_(display, error) : 0;
  }

  // Whether the error is a watched window's: it says the window is not there, or it is known
  // gone already and the program's calls on it fail in other ways too.
  static bool TakeError(const XErrorEvent& error) {
    const std::lock_guard lock(Mutex());
    const bool notThere = error.error_code == BadWindow || error.error_code == BadDrawable;
    if (notThere && std::find(GoneWindows().begin(), GoneWindows().end(), error.resourceid) != GoneWindows().end()) {
      return true;
    }
    for (DestroyedWindowWatch* watch : Watches()) {
      // On any connection: SDL wakes a wait for events over one of its own.
      if (watch->xWindow_ == error.resourceid) {
        if (notThere) watch->destroyed_ = true;
        return watch->destroyed_;
      }
      if (watch->display_ != error.display) continue;
      // SDL's handling of the events that come before the notice (the window unmapped, its
      // frame gone) asks about the dead window's place and names ids it could not get: the
      // notice already waits in Xlib's queue then.
      if (notThere && (watch->destroyed_ || Queued(*watch))) return watch->destroyed_ = true;
    }
    return false;
  }

  // Whether the notice of the window's destruction waits among the events read and not yet
  // handled. It reads Xlib's queue as it stands, asking the server nothing, as an error
  // handler must.
  static bool Queued(const DestroyedWindowWatch& watch) {
    const auto* display = reinterpret_cast<const _XDisplay*>(watch.display_);
    for (const _XQEvent* queued = display->head; queued; queued = queued->next) {
      const XEvent& event = queued->event;
      if (event.type == DestroyNotify && event.xdestroywindow.window == watch.xWindow_) return true;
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

void DestroyedWindowWatch::CatchXErrors() { WatchedWindows::CatchErrors(); }

DestroyedWindowWatch::DestroyedWindowWatch(SDL_Window* window) : window_(window) { WatchedWindows::Add(*this); }

DestroyedWindowWatch::~DestroyedWindowWatch() { WatchedWindows::Remove(*this); }

void DestroyedWindowWatch::LookAhead() { WatchedWindows::LookAhead(*this); }

void DestroyedWindowWatch::BeforeSdlDestroys() {
  if (!destroyed_ || !display_) return;
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = static_cast<Display*>(display_);
  unmapped.xunmap.event = xWindow_;
  unmapped.xunmap.window = xWindow_;
  XPutBackEvent(static_cast<Display*>(display_), &unmapped);
}

#else

void DestroyedWindowWatch::CatchXErrors() {}

DestroyedWindowWatch::DestroyedWindowWatch(SDL_Window* window) : window_(window) {}

DestroyedWindowWatch::~DestroyedWindowWatch() = default;

void DestroyedWindowWatch::LookAhead() {}

void DestroyedWindowWatch::BeforeSdlDestroys() {}

#endif

}  // namespace Platform
