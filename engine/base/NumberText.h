#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Lumo {

// Integers: an optional leading "-", then decimal digits, or "0x"/"0X" and hexadecimal
// digits (the "x" must be the second character, counting the sign, so "-x1F" is -31 and
// "-0x1F" is rejected). No blanks, no "+". The value wraps in 32 bits. On failure the
// result is false and `value` is 0.
bool ParseInteger(std::string_view text, int& value);
bool ParseIntegerW(std::wstring_view text, int& value);

// Decimals: an optional leading "-", digits, optionally "." and digits; no exponent.
// On failure the result is false and `value` is 0.0.
bool ParseDouble(std::string_view text, double& value);
bool ParseDoubleW(std::wstring_view text, double& value);

// Bare hexadecimal digits (no prefix, no sign); an empty text is 0.
bool ParseHex(std::string_view text, std::uint32_t& value);

// The leading decimal number as the C library's atoi reads it (white space, a sign, digits;
// 0 for none), clamped to the int range.
int LeadingInteger(std::string_view text);

// "1,234,567"; a negative value gives the empty text.
std::wstring GroupThousands(int value);

}  // namespace Lumo
