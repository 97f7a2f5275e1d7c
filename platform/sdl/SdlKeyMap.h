#pragma once

#include <SDL.h>

namespace Platform {

// The virtual-key code of an SDL key, or 0 for keys the engine has no code for.
int VirtualKeyOf(SDL_Keycode key);

}  // namespace Platform
