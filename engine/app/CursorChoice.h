#pragma once

#include "platform/Cursor.h"

namespace Lumo {

// What the application knows when it picks the pointer's look.
struct CursorSituation {
  bool hasDisplay = false;
  bool crashed = false;
  bool pointerInside = false;
  int number = 0;             // the chosen cursor number, 0..12
  bool slotHasImage = false;  // the image slot of that number holds a picture
  bool imageCursorsOn = false;
  bool overrideSet = false;
};

// How the pointer is shown: nothing changes (no display yet), the slot's picture as the
// display's software cursor with the desktop pointer hidden, one of the two built-in
// pointers, the override pointer, a desktop shape, or no pointer at all.
enum class CursorLook { kUnchanged, kImage, kBuiltInHand, kBuiltInGrab, kOverride, kSystem, kHidden };

struct CursorChoice {
  CursorLook look = CursorLook::kUnchanged;
  Platform::SystemCursor shape = Platform::SystemCursor::kArrow;  // for kSystem
  constexpr bool operator==(const CursorChoice&) const = default;
};

// Numbers: 0 arrow (and any number not listed), 1 and 2 the built-in pointers, 3 text beam,
// 4 "no" sign, 5 four-way size, 6 to 9 the sizing arrows (NE-SW, N-S, NW-SE, W-E), 10 wait,
// 11 and 12 none. A picture in a number's slot is shown when image cursors are on, and
// always for 12. Outside the window, or after a crash, the arrow.
CursorChoice DecideCursor(const CursorSituation& situation);

}  // namespace Lumo
