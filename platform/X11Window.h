#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace Platform {

#if defined(SDL_VIDEO_DRIVER_X11)
// The X11 side of SDL's window, or false for a window of another video driver.
inline bool X11Of(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
#endif

}  // namespace Platform
