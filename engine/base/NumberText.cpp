/*
 * Reads numbers from text and formats integers with grouping commas. The narrow and wide parsers
 * share one template per kind of number; these zero the output first, build the result in a local
 * and store it only once the whole text is accepted. The hexadecimal parser works the same way,
 * while the leading-number reader leans on strtol and reports no failure.
 */
#include "engine/base/NumberText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Lumo {
namespace {

int DecimalDigit(char32_t c) { return (c >= '0' && c <= '9') ? static_cast<int>(c - '0') : -1; }

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

template <typename CharT>
bool ParseIntegerText(std::basic_string_view<CharT> text, int& value) {
  value = 0;
  if (text.empty()) return false;
  const bool negative = text[0] == '-';
  std::uint32_t result = 0;
  std::uint32_t base = 10;
  for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    const auto c = static_cast<char32_t>(text[i]);
    const int digit = base == 10 ? DecimalDigit(c) : HexDigit(c);
    if (digit >= 0) {
      result = result * base + static_cast<std::uint32_t>(digit);
    } else if ((c == 'x' || c == 'X') && i == 1 && result == 0) {
      // In "0x1F" the x arrives with i at 1 and result still 0, so the rest counts in base 16: 1,
      // then 1 * 16 + 15 = 31. In "10x" it arrives at i = 2 and the text is rejected.
      base = 16;
    } else {
      return false;
    }
  }
  // Negating as unsigned avoids signed overflow, so "-2147483648" yields INT_MIN.
  value = static_cast<int>(negative ? 0u - result : result);
  return true;
}

template <typename CharT>
bool ParseDoubleText(std::basic_string_view<CharT> text, double& value) {
  value = 0.0;
  if (text.empty()) return false;
  const bool negative = text[0] == '-';
  std::size_t i = negative ? 1 : 0;
  double result = 0.0;
  for (; i < text.size() && text[i] != '.'; ++i) {
    const int digit = DecimalDigit(static_cast<char32_t>(text[i]));
    if (digit < 0) return false;
    result = result * 10 + digit;
  }
  if (i < text.size()) {
    double weight = 0.1;  // each further digit's weight is the previous one times 0.1
    for (++i; i < text.size(); ++i) {
      const int digit = DecimalDigit(static_cast<char32_t>(text[i]));
      if (digit < 0) return false;
      // "2.25" adds 2 * 0.1 and then about 5 * 0.01 to 2. The weight is itself rounded, so the
      // last bits can differ from what strtod gives.
      result += digit * weight;
      weight *= 0.1;
    }
  }
  value = negative ? -result : result;
  return true;
}

}  // namespace

bool ParseInteger(std::string_view text, int& value) { return ParseIntegerText(text, value); }
bool ParseIntegerW(std::wstring_view text, int& value) { return ParseIntegerText(text, value); }
bool ParseDouble(std::string_view text, double& value) { return ParseDoubleText(text, value); }
bool ParseDoubleW(std::wstring_view text, double& value) { return ParseDoubleText(text, value); }

bool ParseHex(std::string_view text, std::uint32_t& value) {
  value = 0;
  std::uint32_t result = 0;
  for (char c : text) {
    const int digit = HexDigit(static_cast<unsigned char>(c));
    if (digit < 0) return false;
    // Beyond eight digits the leading ones drop out of the 32 bits: "123456789" gives 0x23456789.
    result = result * 16 + static_cast<std::uint32_t>(digit);
  }
  value = result;
  return true;
}

int LeadingInteger(std::string_view text) {
  // strtol needs a terminating null, which a string_view does not promise.
  const std::string terminated(text);
  // Matters where long has 64 bits; with a 32-bit long, strtol has already saturated at the same
  // limits.
  return static_cast<int>(std::clamp<long>(std::strtol(terminated.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

std::wstring GroupThousands(int value) {
  if (value < 0) return std::wstring();
  const std::wstring digits = std::to_wstring(value);
  std::wstring grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits left are a multiple of three: "1234567" gets one at i = 1 (6
    // left) and at i = 4 (3 left). The test for i > 0 keeps "123" from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += L',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace Lumo
