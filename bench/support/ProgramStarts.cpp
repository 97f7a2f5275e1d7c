/*
 * Builds the environment for a program start and judges frames by sampling a grid of pixels rather
 * than reading each one. WhyNoStart is meant to be asked first, since the other steps need both
 * the folders and a display name.
 */
#include "ProgramStarts.h"

std::vector<std::string> StartEnvironment(const std::string& display, const FreshFolders& folders) {
  return {"PATH=/usr/bin:/bin:/usr/games", "LANG=C.UTF-8", "DISPLAY=" + display, "HOME=" + folders.Home(),
          "XDG_CONFIG_HOME=" + folders.Config(), "XDG_DATA_HOME=" + folders.Data(), "XDG_CACHE_HOME=" + folders.Cache(),
          "XDG_RUNTIME_DIR=" + folders.Runtime(),
          // No session bus: nothing may start a bus daemon that outlives the run.
          "DBUS_SESSION_BUS_ADDRESS=unix:path=" + folders.Runtime() + "/no-bus", "GSETTINGS_BACKEND=memory",
          "NO_AT_BRIDGE=1", "SDL_AUDIODRIVER=dummy"};
}

bool ShowsAnything(XImage& frame) {
  for (int y = 0; y < frame.height; y += 16) {
    for (int x = 0; x < frame.width; x += 16) {
      const Colour colour = PixelAt(frame, x, y);
      // The channels are summed, so near-black still counts as nothing: 8, 8, 8 gives 24 and is
      // passed over, 9, 8, 8 is enough.
      if (colour.red + colour.green + colour.blue > 24) return true;
    }
  }
  return false;
}

// A window filled with its light theme colour alone covers nearly all of it instead.
bool ShowsMahjonggBoard(XImage& frame) {
  int samples = 0;
  int tile_face = 0;
  // Starting an eighth of the way down leaves out the header bar, which is light too: row 96 of a
  // 768-pixel frame.
  for (int y = frame.height / 8; y < frame.height; y += 4) {
    for (int x = 0; x < frame.width; x += 4) {
      const Colour colour = PixelAt(frame, x, y);
      ++samples;
      if (colour.red >= 220 && colour.green >= 220 && colour.blue >= 220) ++tile_face;
    }
  }
  const double share = samples > 0 ? static_cast<double>(tile_face) / samples : 0.0;
  // Both bounds are needed: too small a share means no tiles yet, too large a plain light window.
  return share > 0.15 && share < 0.7;
}

std::string WhyNoStart(const FreshFolders& folders, const VirtualScreen& screen) {
  if (!folders.Made()) return "no temporary folder could be made";
  if (screen.DisplayName().empty()) return "Xvfb could not be started (is the xvfb package installed?)";
  return "";
}
