#pragma once

struct SDL_Window;

namespace Platform {

// Makes SDL's idea of the window's size the one the window system really gave it. SDL takes a
// full-screen window to be as large as the desktop once it has asked for that, but without a
// window manager to grant the request the window keeps its size, and SDL would draw for a
// drawable that does not exist. Asks the window system (X11; elsewhere SDL is right already)
// and, where SDL is wrong, hands it the notice of the size it missed. True when SDL was wrong.
bool CorrectSdlWindowSize(SDL_Window* window);

// Gives a full-screen window the whole display where no window manager is there to grant the
// request: SDL only asks the window manager, and without one the window would keep the size
// it was made with, in the display's corner. Nothing is done while a window manager runs (X11:
// a client redirects the structure requests of the root window), nor elsewhere than on X11.
void CoverDisplayWithoutWindowManager(SDL_Window* window);

}  // namespace Platform
