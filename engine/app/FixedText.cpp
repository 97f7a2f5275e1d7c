/*
 * Appends text and numbers to a fixed buffer character by character, dropping what exceeds the
 * capacity; no terminating zero is written.
 */
#include "engine/app/FixedText.h"

namespace Lumo {

void FixedText::Append(std::string_view text) {
  for (char c : text) {
    if (length_ == capacity_) return;
    storage_[length_++] = c;
  }
}

void FixedText::AppendHex(std::uint64_t value, int digits) { AppendDigits(value, 16, digits, "0123456789ABCDEF"); }

void FixedText::AppendLowerHex(std::uint64_t value) { AppendDigits(value, 16, 1, "0123456789abcdef"); }

void FixedText::AppendDecimal(std::uint64_t value, int digits) { AppendDigits(value, 10, digits, "0123456789"); }

// Digits come out lowest first and are appended in reverse. The do loop gives zero its one digit;
// 255 in base 16 with four digits becomes 00FF.
void FixedText::AppendDigits(std::uint64_t value, unsigned base, int digits, const char* alphabet) {
  char reversed[64];
  int count = 0;
  do {
    reversed[count++] = alphabet[value % base];
    value /= base;
  } while (value != 0);
  while (count < digits && count < static_cast<int>(sizeof reversed)) reversed[count++] = '0';
  while (count > 0) Append(std::string_view(&reversed[--count], 1));
}

}  // namespace Lumo
