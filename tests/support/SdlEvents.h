#pragma once

// Input for a program under test that runs its own window in the test's process: SDL events
// pushed onto its queue, which the platform layer turns into window messages as it does a
// person's. Only suites that link SDL include this.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "PngFile.h"
#include "platform/NativeSurface.h"

namespace Lumo::Testing {

inline void PushPointerMove(uint32_t window, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

// The button (SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT ...) pressed or let go at the window point.
inline void PushButton(uint32_t window, uint8_t button, int x, int y, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = window;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

inline void PushLeftButton(uint32_t window, int x, int y, bool down) {
  PushButton(window, SDL_BUTTON_LEFT, x, y, down);
}

// Typed characters, one text event each.
inline void PushText(uint32_t window, const std::string& text) {
  for (const char c : text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window;
    event.text.text[0] = c;
    SDL_PushEvent(&event);
  }
}

// A key pressed and let go.
inline void PushKeyPress(uint32_t window, SDL_Keycode key, SDL_Scancode scancode) {
  for (const bool down : {true, false}) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
  }
}

// The frame on a 32-bit surface as an opaque picture.
inline PngPicture SurfacePicture(const Platform::NativeSurface& surface, int width, int height) {
  auto& lockable = const_cast<Platform::NativeSurface&>(surface);
  const uint8_t* pixels = lockable.Lock();
  PngPicture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels.push_back(*reinterpret_cast<const uint32_t*>(pixels + y * lockable.Pitch() + x * 4) | 0xFF000000u);
    }
  }
  lockable.Unlock();
  return picture;
}

}  // namespace Lumo::Testing
