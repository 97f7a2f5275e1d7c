/*
 * Turns a text into NUL-terminated lines in place: SetText marks the line ends in its copy, and
 * NextLine moves the cursor from one line to the next.
 */
#include "lib/StrParser.h"

#include <cstring>

namespace com_string {

StrParser_t::StrParser_t(const char* text, uint32_t length) { SetText(text, length); }

void StrParser_t::SetText(const char* text, uint32_t length) {
  size_ = text ? length : 0;
  // make_unique zeroes the array, so the extra byte ends a last line that has no line break.
  data_ = std::make_unique<char[]>(size_ + 1);
  if (size_ > 0) std::memcpy(data_.get(), text, size_);
  for (uint32_t i = 0; i < size_; ++i) {
    char& c = data_[i];
    if (c == '\t')
      c = ' ';
    else if (c == '\r' || c == '\n')
      c = '\0';
  }
  cursor_ = data_.get();
}

const char* StrParser_t::NextLine() {
  char* const end = data_.get() + size_;
  while (cursor_ < end) {
    while (cursor_ < end && *cursor_ == '\0') ++cursor_;
    if (cursor_ == end) return nullptr;
    char* line = cursor_;
    while (cursor_ < end && *cursor_ != '\0') ++cursor_;
    if (*line == ';') continue;
    if (std::strspn(line, " ") < static_cast<size_t>(cursor_ - line)) return line;
  }
  return nullptr;
}

}  // namespace com_string
