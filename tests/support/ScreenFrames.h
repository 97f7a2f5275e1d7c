// How the game's screens are told in frames read back from an X server, for the tests and
// the benchmarks that start the game's program.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct Colour {
  int red;
  int green;
  int blue;
};

// The pixel's channels, whatever the frame's channel masks.
inline Colour PixelAt(XImage& frame, int x, int y) {
  const unsigned long pixel = XGetPixel(&frame, x, y);
  const auto channel = [pixel](unsigned long mask) { return static_cast<int>((pixel & mask) >> __builtin_ctzl(mask)); };
  return {channel(frame.red_mask), channel(frame.green_mask), channel(frame.blue_mask)};
}

// The game's main menu: the moon over the night sky and the "Change player" button, none of
// which the title card or the title screen show at those places.
inline bool ShowsMainMenu(XImage& frame) {
  if (frame.width < 1024 || frame.height < 768) return false;
  const Colour moon = PixelAt(frame, 930, 160);
  const Colour button = PixelAt(frame, 905, 60);
  const Colour sky = PixelAt(frame, 100, 100);
  return moon.red > 100 && moon.green > 100 && moon.blue > 100 && button.red + button.green + button.blue > 400 &&
         sky.blue > sky.red + 15;
}
