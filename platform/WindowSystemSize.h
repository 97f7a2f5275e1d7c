#pragma once

struct SDL_Window;

namespace Platform {

// Makes SDL's idea of the window's size the one the window system really gave it. SDL takes a
// full-screen window to be as large as the desktop once it has asked for that, but without a
// window manager to grant the request the window keeps its size, and SDL would draw for a
// drawable that does not exist. Asks the window system (X11; elsewhere SDL is right already)
// and, where SDL is wrong, hands it the notice of the size it missed. True when SDL was wrong.
bool CorrectSdlWindowSize(SDL_Window* window);

// Whether the window's desktop runs without a window manager (X11: no client redirects the
// structure requests of the root window). False elsewhere than on X11, where SDL's own
// full-screen request is always answered.
bool WindowManagerAbsent(SDL_Window* window);

// Moves and sizes the window over its whole display (X11 only). Where no window manager runs,
// nobody grants SDL's full-screen request, and a full-screen window would keep the size it was
// made with, in the display's corner: it covers the display itself instead.
void CoverDisplay(SDL_Window* window);

// Whether the window's X server offers none of the ways a GL driver draws on graphics hardware
// there (DRI3, DRI2, NVIDIA's NV-GLX): any GL it has is a software rasteriser, or goes over
// the wire to the server. False elsewhere than on X11, where it cannot be told this way.
bool NoDirectRendering(SDL_Window* window);

}  // namespace Platform
