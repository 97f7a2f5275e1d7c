/*
 * Converts between code points and UTF-8 bytes, putting U+FFFD in place of what cannot be
 * converted.
 */
#include "platform/Utf8.h"

namespace Platform {

void AppendUtf8(std::string& out, char32_t code) {
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The caller must keep position below text.size(), as the first byte is read unchecked.
char32_t NextUtf8(std::string_view text, size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0) return 0xFFFD;  // a continuation byte without its lead
  // Keeps the lead's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F: 0x2, then 0x82,
  // then 0x20AC.
  char32_t code = lead & (0x3F >> extra);
  for (; extra > 0; --extra, ++position) {
    // The offending byte is not consumed, so the next call starts on it.
    if (position >= text.size() || (static_cast<unsigned char>(text[position]) & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (static_cast<unsigned char>(text[position]) & 0x3F);
  }
  return code;
}

}  // namespace Platform
