// What the benchmarks that start programs share: the environment of a first start, and how
// the game's and GNOME Mahjongg's screens are told apart in frames read back from the X server.
#pragma once

#include <X11/Xlib.h>
#include <string>
#include <vector>

#include "FreshFolders.h"
#include "VirtualScreen.h"

inline constexpr const char* kMahjonggProgram = "/usr/games/gnome-mahjongg";

struct Colour {
  int red;
  int green;
  int blue;
};

Colour PixelAt(XImage& frame, int x, int y);

// The environment of a start on that display with those folders as home, settings, data, cache
// and runtime folders: no session bus, no sound device.
std::vector<std::string> StartEnvironment(const std::string& display, const FreshFolders& folders);

// The game's main menu: the moon over the night sky and the "Change player" button, none of
// which the title card or the loading title show at those places.
bool ShowsMainMenu(XImage& frame);
// Anything drawn at all: the title card has started to fade in.
bool ShowsAnything(XImage& frame);
// GNOME Mahjongg's board: tile faces, nearly white, cover a good part of the window below its
// header bar.
bool ShowsMahjonggBoard(XImage& frame);

// Why a start cannot be measured with those folders and that screen; empty when it can.
std::string WhyNoStart(const FreshFolders& folders, const VirtualScreen& screen);
