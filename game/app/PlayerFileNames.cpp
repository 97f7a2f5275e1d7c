/*
 * Turns a player's name into stored bytes, and those bytes into a file name that is either the
 * plain name or its hexadecimal spelling.
 */
#include "game/app/PlayerFileNames.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/base/TextConversion.h"

namespace {

// Kept in lower case, because IsPlainName lowers the name before comparing.
constexpr std::array<std::string_view, 2> kReservedNames = {"users", "scoretable"};

bool IsPlainCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsPlainName(std::string_view name) {
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsPlainCharacter)) return false;
  const std::string lower = Lumo::LowerCaseCopy(name);
  return std::find(kReservedNames.begin(), kReservedNames.end(), lower) == kReservedNames.end();
}

}  // namespace

std::string StoredPlayerName(std::wstring_view name) {
  std::string stored;
  stored.reserve(name.size());
  for (const wchar_t character : name) {
    // Made unsigned first, so that a negative wchar_t cannot pass the range check below.
    const auto code = static_cast<std::uint32_t>(character);
    stored += code <= 0xFF ? static_cast<char>(code) : '?';
  }
  return stored;
}

std::string PlayerRecordFileName(std::string_view storedName) {
  if (IsPlainName(storedName)) return std::string(storedName) + ".dat";
  static constexpr char kHexDigits[] = "0123456789abcdef";
  // The underscore is no plain character, so no plain name can collide with this form. "A b"
  // becomes "player_412062.dat", and an empty name "player_.dat".
  std::string encoded = "player_";
  for (const char c : storedName) {
    const auto byte = static_cast<unsigned char>(c);
    encoded += kHexDigits[byte >> 4];
    encoded += kHexDigits[byte & 0x0F];
  }
  return encoded + ".dat";
}
