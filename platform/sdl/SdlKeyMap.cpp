/*
 * Translates SDL key codes into virtual-key codes without keeping any state. Keys whose codes run
 * in sequence on both sides are shifted by their distance from the first of the run; the others
 * are matched one by one.
 */
#include "platform/sdl/SdlKeyMap.h"

#include "platform/KeyCodes.h"

namespace Platform {

int VirtualKeyOf(SDL_Keycode key) {
  // SDL names letter keys by their lower-case character, whatever Shift does: SDLK_c is 2 past
  // SDLK_a and gives kVkA + 2.
  if (key >= SDLK_a && key <= SDLK_z) return kVkA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return kVk0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return kVkF1 + (key - SDLK_F1);
  // SDL puts keypad 0 after keypad 9, so the run starts at 1 and 0 has its own case below:
  // SDLK_KP_5 gives kVkNumpad0 + 1 + 4.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kVkNumpad0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE:
      return kVkBack;
    case SDLK_TAB:
      return kVkTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kVkReturn;
    // Left and right modifiers share one code, so the result no longer tells which side was
    // pressed.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kVkShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return kVkControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return kVkMenu;
    case SDLK_PAUSE:
      return kVkPause;
    case SDLK_CAPSLOCK:
      return kVkCapital;
    case SDLK_ESCAPE:
      return kVkEscape;
    case SDLK_SPACE:
      return kVkSpace;
    case SDLK_PAGEUP:
      return kVkPrior;
    case SDLK_PAGEDOWN:
      return kVkNext;
    case SDLK_END:
      return kVkEnd;
    case SDLK_HOME:
      return kVkHome;
    case SDLK_LEFT:
      return kVkLeft;
    case SDLK_UP:
      return kVkUp;
    case SDLK_RIGHT:
      return kVkRight;
    case SDLK_DOWN:
      return kVkDown;
    case SDLK_PRINTSCREEN:
      return kVkSnapshot;
    case SDLK_INSERT:
      return kVkInsert;
    case SDLK_DELETE:
      return kVkDelete;
    case SDLK_KP_0:
      return kVkNumpad0;
    case SDLK_KP_MULTIPLY:
      return kVkMultiply;
    case SDLK_KP_PLUS:
      return kVkAdd;
    case SDLK_KP_MINUS:
      return kVkSubtract;
    case SDLK_KP_PERIOD:
      return kVkDecimal;
    case SDLK_KP_DIVIDE:
      return kVkDivide;
    case SDLK_NUMLOCKCLEAR:
      return kVkNumLock;
    case SDLK_SCROLLLOCK:
      return kVkScroll;
    case SDLK_SEMICOLON:
      return kVkOemSemicolon;
    // Punctuation keys go by their unshifted character: the key named for plus is matched by its
    // equals sign.
    case SDLK_EQUALS:
      return kVkOemPlus;
    case SDLK_COMMA:
      return kVkOemComma;
    case SDLK_MINUS:
      return kVkOemMinus;
    case SDLK_PERIOD:
      return kVkOemPeriod;
    case SDLK_SLASH:
      return kVkOemSlash;
    case SDLK_BACKQUOTE:
      return kVkOemTilde;
    case SDLK_LEFTBRACKET:
      return kVkOemOpenBracket;
    case SDLK_BACKSLASH:
      return kVkOemBackslash;
    case SDLK_RIGHTBRACKET:
      return kVkOemCloseBracket;
    case SDLK_QUOTE:
      return kVkOemQuote;
    // Keys outside the runs and cases end here, such as F13 or a layout's accented letters.
    default:
      return 0;
  }
}

}  // namespace Platform
