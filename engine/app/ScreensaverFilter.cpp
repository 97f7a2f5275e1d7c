/*
 * Judges window messages one by one until the first that ends the screensaver. NoteWindowCreated
 * must come before the first move, or that move is measured from 0, 0.
 */
#include "engine/app/ScreensaverFilter.h"

namespace Lumo {

using namespace Platform;

namespace {

// Moves that may still be the pointer settling after the screensaver started.
constexpr int kIgnoredMoves = 3;

}  // namespace

void ScreensaverFilter::NoteWindowCreated(int pointerX, int pointerY) {
  if (createSeen_) return;
  createSeen_ = true;
  lastX_ = pointerX;
  lastY_ = pointerY;
}

ScreensaverFilter::Verdict ScreensaverFilter::Filter(const WindowMessage& message) {
  // Once closing has begun everything passes, so kPassAndClose is returned only once.
  if (closing_) return Verdict::kPass;
  switch (message.message) {
    case kWmActivateApp:
      return message.wParam != 0 ? Verdict::kPass : CloseStep();
    case kWmClose:
    case kWmKeyDown:
    case kWmSysKeyDown:
    case kWmLButtonDown:
    case kWmRButtonDown:
    case kWmMButtonDown:
      return CloseStep();
    case kWmMouseMove: {
      const int x = PointX(message.lParam);
      const int y = PointY(message.lParam);
      // Windows also sends move messages when the pointer has not moved; a repeated position is
      // not counted.
      if (x != lastX_ || y != lastY_) {
        lastX_ = x;
        lastY_ = y;
        ++moveCount_;
      }
      return moveCount_ <= kIgnoredMoves ? Verdict::kConsume : CloseStep();
    }
    default:
      return Verdict::kPass;
  }
}

ScreensaverFilter::Verdict ScreensaverFilter::CloseStep() {
  closing_ = true;
  return Verdict::kPassAndClose;
}

}  // namespace Lumo
