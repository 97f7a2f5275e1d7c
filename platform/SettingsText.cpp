/*
 * Turns settings into text and back. FormatSettings escapes names and writes data as hex, so no
 * name or value can break a line or be mistaken for a separator. ParseSettings relies on that: it
 * splits at the first raw separators and only then decodes the pieces.
 */
#include "platform/SettingsText.h"

#include <sstream>

namespace Platform {
namespace {

std::string Escape(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes above 0x7F positive, so that c >> 4 is a valid index into kHex.
  // "My Key" becomes "My%20Key", and "%" itself "%25".
  for (unsigned char c : text) {
    if (c < 0x21 || c > 0x7E || c == '%' || c == '=' || c == '[' || c == ']') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(const std::string& text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: "%4" fails, while "%41" gives "A". On failure out may
    // hold the part decoded so far.
    if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0) return false;
    out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
    i += 2;
  }
  return true;
}

bool DecodeHex(const std::string& text, std::vector<uint8_t>& out) {
  if (text.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return true;
}

}  // namespace

bool KnownSettingType(uint32_t type) {
  return type == static_cast<uint32_t>(SettingType::kText) || type == static_cast<uint32_t>(SettingType::kBinary) ||
         type == static_cast<uint32_t>(SettingType::kDword);
}

SettingsKeys ParseSettings(std::string_view text) {
  SettingsKeys keys;
  std::istringstream in{std::string(text)};
  std::string line;
  SettingsKey* current = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string name;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      // A header that cannot be decoded clears current, so the values below it are skipped instead
      // of landing in the key before it. A repeated header continues the key already there.
      current = Unescape(line.substr(1, line.size() - 2), name) ? &keys[name] : nullptr;
      continue;
    }
    const size_t equals = line.find('=');
    // The search starts at the equals sign because names may hold a raw colon: "a:b=1:ff" is name
    // "a:b", type 1 and one byte, 0xFF.
    const size_t colon = line.find(':', equals == std::string::npos ? 0 : equals);
    if (!current || equals == std::string::npos || colon == std::string::npos) continue;
    uint32_t type = 0;
    // Text that is no number leaves 0 here, which is not a known type, so the line is passed over
    // below.
    std::istringstream(line.substr(equals + 1, colon - equals - 1)) >> type;
    SettingValue value{static_cast<SettingType>(type), {}};
    if (!KnownSettingType(type) || !Unescape(line.substr(0, equals), name) ||
        !DecodeHex(line.substr(colon + 1), value.data)) {
      continue;
    }
    (*current)[name] = std::move(value);
  }
  return keys;
}

std::string FormatSettings(const SettingsKeys& keys) {
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (const auto& [keyName, values] : keys) {
    // The header is written even for a key without values, so an empty key survives being saved
    // and read.
    text += "[" + Escape(keyName) + "]\n";
    for (const auto& [valueName, value] : values) {
      // A kDword named "Vol" with bytes 1, 0, 0, 0 becomes "Vol=4:01000000".
      text += Escape(valueName) + "=" + std::to_string(static_cast<uint32_t>(value.type)) + ":";
      for (uint8_t byte : value.data) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
      }
      text += "\n";
    }
  }
  return text;
}

}  // namespace Platform
