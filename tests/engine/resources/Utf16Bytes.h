#pragma once

#include <string>

namespace Lumo::Testing {

// Text as the bytes of a UTF-16 file with a byte-order mark, in either byte order.
inline std::string Utf16Bytes(const std::u16string& text, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace Lumo::Testing
