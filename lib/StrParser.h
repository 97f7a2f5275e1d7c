#pragma once

#include <cstdint>
#include <memory>

namespace com_string {

// A line reader over a private copy of a text. Tabs read as spaces, CR and LF (and NUL
// bytes) end lines; blank lines and lines starting with ";" are skipped.
class StrParser_t {
 public:
  StrParser_t(const char* text, uint32_t length);
  virtual ~StrParser_t() = default;

  void SetText(const char* text, uint32_t length);
  // The next line worth reading, pointing into the private copy (valid until the next
  // SetText or the parser's end), or null at the end. Leading blanks are kept.
  const char* NextLine();

 private:
  std::unique_ptr<char[]> data_;
  uint32_t size_ = 0;
  char* cursor_ = nullptr;
};

}  // namespace com_string
