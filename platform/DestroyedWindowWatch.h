#pragma once

#include <atomic>

struct SDL_Window;

namespace Platform {

// Notices that the window system destroyed a window from outside the program: on X11,
// another client's XDestroyWindow (`xdotool windowclose`, a session being torn down). SDL would
// hand the errors of its later calls on the dead window to Xlib's default handler, which ends
// the process at once with nothing saved. While the watch lasts, an error that says the
// window is not there (or, once it is known gone, any error about it) is taken as the notice
// and changes nothing; the window system's own notice of the destruction counts as well.
// Errors about anything else keep their handling. Elsewhere than on X11 it notices nothing.
// Main thread, as every SDL video call; made once the window is, and ended after the window
// was destroyed and before the video is shut down.
class DestroyedWindowWatch {
 public:
  // Before SDL's video first starts: the watches' handler of X errors becomes the one SDL falls
  // back on, so that it also hears the errors that come in as SDL closes its connections
  // (SDL wakes a wait for events by sending an event to the window over a second connection),
  // after every watch has ended. Main thread; once is enough.
  static void CatchXErrors();

  explicit DestroyedWindowWatch(SDL_Window* window);
  // When the window was destroyed from outside, first takes in the errors the program's last
  // calls on it still have coming, while they are harmless.
  ~DestroyedWindowWatch();
  DestroyedWindowWatch(const DestroyedWindowWatch&) = delete;
  DestroyedWindowWatch& operator=(const DestroyedWindowWatch&) = delete;

  // True once the window is known to have been destroyed from outside.
  bool Destroyed() const { return destroyed_; }
  // Looks for the window system's notice among the events that arrived and wait to be handled:
  // SDL's handling of those before it (the window unmapped, its frame gone) calls on the dead
  // window, and may name it by an id it could not get, so the notice must be known first. Before
  // the events are pumped.
  void LookAhead();
  // Right before SDL destroys a window that is gone: SDL first hides it and waits for the
  // window system to report it unmapped, which never comes; the report is queued for it.
  void BeforeSdlDestroys();

 private:
  friend class WatchedWindows;

  SDL_Window* window_;
  // The X connection and the window's id on it; SDL may make its X window anew (for another
  // renderer), and the id is followed.
  void* display_ = nullptr;
  unsigned long xWindow_ = 0;
  std::atomic<bool> destroyed_{false};
};

}  // namespace Platform
