/*
 * Orders texts byte by byte after folding; the equality and prefix tests both rest on the one
 * three-way comparison, so they cannot disagree with it.
 */
#include "platform/CaseBlind.h"

namespace Platform {

namespace {

unsigned char Folded(char c) {
  // Through unsigned char, bytes from 0x80 up sort after ASCII even where char is signed.
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

int CompareNoCase(std::string_view left, std::string_view right) {
  const std::size_t common = left.size() < right.size() ? left.size() : right.size();
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char a = Folded(left[i]);
    const unsigned char b = Folded(right[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (left.size() == right.size()) return 0;
  // "abc" against "abcd" gives -1.
  return left.size() < right.size() ? -1 : 1;
}

bool SameNoCase(std::string_view left, std::string_view right) { return CompareNoCase(left, right) == 0; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace Platform
