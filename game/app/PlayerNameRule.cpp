/*
 * Tests the length before the characters, and compares with fixed ASCII ranges, so an accented
 * letter fails whatever the locale.
 */
#include "game/app/PlayerNameRule.h"

#include <algorithm>

bool IsPlayerNameCharacter(wchar_t character) {
  return (character >= L'a' && character <= L'z') || (character >= L'A' && character <= L'Z') ||
         (character >= L'0' && character <= L'9');
}

bool IsPossiblePlayerName(std::wstring_view name) {
  return !name.empty() && name.size() <= kMaxPlayerNameLength &&
         std::all_of(name.begin(), name.end(), IsPlayerNameCharacter);
}
