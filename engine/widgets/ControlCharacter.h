#pragma once

#include "platform/KeyCodes.h"

namespace Lumo {

// Characters that Ctrl with a letter types.
enum ControlCharacter : wchar_t {
  kCharCopy = 3,    // Ctrl+C
  kCharPaste = 22,  // Ctrl+V
  kCharCut = 24,    // Ctrl+X
  kCharUndo = 26,   // Ctrl+Z
};

}  // namespace Lumo
