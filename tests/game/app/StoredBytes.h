#pragma once

#include <cstdint>
#include <string>

// A 32-bit number as the game's player files store it: four bytes, least significant first.
inline std::string Int(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}
