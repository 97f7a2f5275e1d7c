#pragma once

namespace Lumo {

// Virtual-key codes, with the values of the platform the input records were defined on.
enum KeyCode : int {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyShift = 16,
  kKeyControl = 17,
  kKeyAlt = 18,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyDelete = 46,
  kKeyA = 65,
  kKeyZ = 90,
  kKeyF1 = 112,
};

// Characters that Ctrl with a letter types.
enum ControlCharacter : wchar_t {
  kCharCopy = 3,    // Ctrl+C
  kCharPaste = 22,  // Ctrl+V
  kCharCut = 24,    // Ctrl+X
  kCharUndo = 26,   // Ctrl+Z
};

}  // namespace Lumo
