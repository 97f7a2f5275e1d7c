#pragma once

#include <cstdint>

#include "engine/graphics/IntRect.h"

namespace Lumo {

// The application's screen mode: the frame's size, windowed or full screen, the window's
// place, the display's choices (page flipping, 3-D hardware and what the hardware tester asks
// for) and the state of a display that was lost.
class ScreenMode {
 public:
  // The frame's size.
  int width = 640;
  int height = 480;
  int fullScreenBitDepth = 16;
  // The window's place; -1: centred.
  int preferredX = -1;
  int preferredY = -1;

  bool windowed = true;
  bool framedWindow = true;
  bool forcedFullScreen = false;
  bool fellBackToWindowed = false;
  bool maximiseBoxAllowed = false;
  // A system box is shown over the display.
  bool nativePopupShown = false;
  bool pageFlip = true;

  // The 3-D hardware: the tester's video memory figures in megabytes, whether the user is
  // asked, and what was chosen and switched.
  int minimumVideoMemory = 6;
  int recommendedVideoMemory = 14;
  bool askAboutHardware = false;
  bool hardwareChoiceMade = false;
  bool hardwareSwitchedThisRun = false;
  bool videoMemoryFrame = false;

  // A present failed and the display is not back yet.
  bool displayLost = false;
  // The window holds nothing of the frame yet (a new display) or lost what it showed: the
  // next present shows the whole frame, the others only what changed.
  bool showWholeFrame = false;
  std::uint32_t lastRecoveryTick = 0;
  // Where the frame sits inside the window: the centred display area.
  IntRect screenRect;
};

}  // namespace Lumo
