#include "lib/StrUtils.h"

#include <cstring>
#include <memory>

char* StrDupNew(const char* text) {
  if (!text) return nullptr;
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

char* TrimSpaces(char* text) {
  if (!text) return nullptr;
  while (*text == ' ') ++text;
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
  return text;
}

char* CutAtChar(char* text, char** start, char separator) {
  if (!text) return nullptr;
  *start = text;
  // strchr finds the terminator itself for a NUL separator, which is no separator.
  char* found = separator != '\0' ? std::strchr(text, separator) : nullptr;
  if (found) {
    *found = '\0';
    return found + 1;
  }
  return *text ? text + std::strlen(text) : nullptr;
}

int SplitTrimmed(const char* text, char separator, std::vector<std::string>& out) {
  std::vector<std::string>().swap(out);
  if (!text || !*text) return 0;
  std::unique_ptr<char[]> copy(StrDupNew(text));
  char* rest = copy.get();
  // The last cut leaves `rest` at the empty remainder, which yields null next time.
  while (rest) {
    char* piece = nullptr;
    rest = CutAtChar(rest, &piece, separator);
    if (const char* trimmed = TrimSpaces(piece); *trimmed) out.emplace_back(trimmed);
  }
  return static_cast<int>(out.size());
}
