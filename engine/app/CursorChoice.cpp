/*
 * Picks the pointer's look from a snapshot of the application's state, without changing anything
 * itself. DecideCursor tests its conditions in order of precedence, and the cursor number decides
 * only when none of them applies.
 */
#include "engine/app/CursorChoice.h"

namespace Lumo {

using Platform::SystemCursor;

namespace {

constexpr int kHiddenShowingImages = 12;

CursorChoice System(SystemCursor shape) { return {CursorLook::kSystem, shape}; }

CursorChoice ByNumber(int number) {
  switch (number) {
    case 1:
      // The shape is left at its default arrow, so two choices of this look compare equal.
      return {CursorLook::kBuiltInHand};
    case 2:
      return {CursorLook::kBuiltInGrab};
    case 3:
      return System(SystemCursor::kTextBeam);
    case 4:
      return System(SystemCursor::kNo);
    case 5:
      return System(SystemCursor::kSizeAll);
    case 6:
      return System(SystemCursor::kSizeNeSw);
    case 7:
      return System(SystemCursor::kSizeNs);
    case 8:
      return System(SystemCursor::kSizeNwSe);
    case 9:
      return System(SystemCursor::kSizeWe);
    case 10:
      return System(SystemCursor::kWait);
    case 11:
    case kHiddenShowingImages:
      return {CursorLook::kHidden};
    default:
      return System(SystemCursor::kArrow);
  }
}

}  // namespace

CursorChoice DecideCursor(const CursorSituation& situation) {
  if (!situation.hasDisplay) return {CursorLook::kUnchanged};
  if (situation.crashed || !situation.pointerInside) return System(SystemCursor::kArrow);
  // Number 12 with a picture shows it even with image cursors off; without one it goes on to the
  // tests below and ends up hidden.
  if (situation.slotHasImage && (situation.imageCursorsOn || situation.number == kHiddenShowingImages)) {
    return {CursorLook::kImage};
  }
  // The override is tested before the number, so it also replaces the hidden numbers 11 and 12.
  if (situation.overrideSet) return {CursorLook::kOverride};
  return ByNumber(situation.number);
}

}  // namespace Lumo
