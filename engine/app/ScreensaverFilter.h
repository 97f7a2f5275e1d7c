#pragma once

#include "platform/WindowMessage.h"

namespace Lumo {

// In screensaver mode the first real input ends the program: a key or button press, the
// window losing activation, a close, or the fourth pointer move (the first three are taken
// as the pointer settling). The window procedure shows it every message first.
class ScreensaverFilter {
 public:
  enum class Verdict {
    kPass,          // the window procedure handles the message as usual
    kConsume,       // answered here, nothing else sees it
    kPassAndClose,  // handled as usual, and the window is to be closed
  };

  // The pointer position when the window opened; moves are counted from it. Only the first
  // window counts.
  void NoteWindowCreated(int pointerX, int pointerY);
  Verdict Filter(const Platform::WindowMessage& message);

 private:
  Verdict CloseStep();

  bool closing_ = false;
  bool createSeen_ = false;
  int lastX_ = 0;
  int lastY_ = 0;
  int moveCount_ = 0;
};

}  // namespace Lumo
