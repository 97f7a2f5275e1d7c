#include "platform/WindowSystemSize.h"

#include <algorithm>

#include "platform/X11Window.h"

namespace Platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Hardware GL on X draws through DRI3 or DRI2 (Mesa's drivers) or NVIDIA's own extension.
bool ServerWithoutDirectRendering(Display* display) {
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(display, extension, &opcode, &event, &error)) return false;
  }
  return true;
}

}  // namespace
#endif

bool CorrectSdlWindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!X11Of(window, info)) return false;
  Display* display = info.info.x11.display;
  const ::Window xWindow = info.info.x11.window;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, xWindow, &root, &x, &y, &width, &height, &border, &depth)) return false;
  int sdlWidth = 0, sdlHeight = 0;
  SDL_GetWindowSize(window, &sdlWidth, &sdlHeight);
  if (static_cast<int>(width) == sdlWidth && static_cast<int>(height) == sdlHeight) return false;

  // The notice a window manager sends when it places a window: a synthetic configure event,
  // whose position is on the root window.
  ::Window child = 0;
  XTranslateCoordinates(display, xWindow, root, 0, 0, &x, &y, &child);
  XEvent event{};
  event.xconfigure.type = ConfigureNotify;
  event.xconfigure.send_event = True;
  event.xconfigure.display = display;
  event.xconfigure.event = xWindow;
  event.xconfigure.window = xWindow;
  event.xconfigure.x = x;
  event.xconfigure.y = y;
  event.xconfigure.width = static_cast<int>(width);
  event.xconfigure.height = static_cast<int>(height);
  event.xconfigure.above = None;
  XSendEvent(display, xWindow, False, StructureNotifyMask, &event);
  XSync(display, False);
  // SDL reads the notice now, so the frame drawn next fits the window.
  SDL_PumpEvents();
  return true;
#else
  (void)window;
  return false;
#endif
}

bool WindowManagerAbsent(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!X11Of(window, info)) return false;
  Display* display = info.info.x11.display;
  XWindowAttributes root{};
  return XGetWindowAttributes(display, DefaultRootWindow(display), &root) &&
         (root.all_event_masks & SubstructureRedirectMask) == 0;
#else
  (void)window;
  return false;
#endif
}

void CoverDisplay(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!X11Of(window, info)) return;
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0) return;
  // With nobody redirecting them, the server carries the requests out at once.
  Display* display = info.info.x11.display;
  XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                    static_cast<unsigned>(bounds.h));
  XSync(display, False);
  SDL_PumpEvents();
#else
  (void)window;
#endif
}

bool NoDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  return X11Of(window, info) && ServerWithoutDirectRendering(info.info.x11.display);
#else
  (void)window;
  return false;
#endif
}

}  // namespace Platform
