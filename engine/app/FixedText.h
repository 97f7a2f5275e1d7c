#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Lumo {

// Text built in storage the caller owns, with no allocation and no C library formatting, so
// that a fault handler can use it before anything else. What does not fit is cut off.
class FixedText {
 public:
  FixedText(char* storage, std::size_t capacity) : storage_(storage), capacity_(capacity) {}

  void Append(std::string_view text);
  // Upper-case hexadecimal digits, at least `digits` of them (zeros in front).
  void AppendHex(std::uint64_t value, int digits);
  // Lower-case hexadecimal digits, as many as the value needs.
  void AppendLowerHex(std::uint64_t value);
  // At least `digits` decimal digits (zeros in front).
  void AppendDecimal(std::uint64_t value, int digits);

  std::string_view View() const { return {storage_, length_}; }
  void Clear() { length_ = 0; }

 private:
  void AppendDigits(std::uint64_t value, unsigned base, int digits, const char* alphabet);

  char* storage_;
  std::size_t capacity_;
  std::size_t length_ = 0;
};

}  // namespace Lumo
