#pragma once

#include <string_view>

// The names a player can be given: what the user-name dialog lets through. A stored list
// holding any other name was not written by the game.
constexpr int kMaxPlayerNameLength = 10;

// Letters 'a' to 'z' and 'A' to 'Z' and the digits; nothing else, the space included.
bool IsPlayerNameCharacter(wchar_t character);
// One to kMaxPlayerNameLength characters, each a player name character.
bool IsPossiblePlayerName(std::wstring_view name);
