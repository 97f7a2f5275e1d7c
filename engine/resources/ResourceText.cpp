/*
 * Looks up manifest attributes and turns their wide text into byte strings, clamped integers or
 * integer lists. DecimalList cuts its text at commas and hands each piece to DecimalOf, so one
 * numeric rule covers both.
 */
#include "engine/resources/ResourceText.h"

#include <climits>
#include <cwchar>

namespace Lumo::ResourceText {

const std::wstring* Attribute(const XMLToken& element, const wchar_t* name) {
  const auto found = element.attributes.find(name);
  return found == element.attributes.end() ? nullptr : &found->second;
}

bool HasAttribute(const XMLToken& element, const wchar_t* name) { return Attribute(element, name) != nullptr; }

std::string Narrow(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (wchar_t c : text) narrow += (c >= 0 && c <= 0xFF) ? static_cast<char>(c) : '?';
  return narrow;
}

int DecimalOf(std::wstring_view text) {
  const std::wstring terminated(text);
  const long value = std::wcstol(terminated.c_str(), nullptr, 10);
  // Where long is wider than int, a plain cast could wrap; "3000000000" gives 2147483647 instead.
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::vector<int> DecimalList(std::wstring_view text) {
  std::vector<int> values;
  std::size_t start = 0;
  // The <= admits one last empty piece: "4,,7," yields 4, 0, 7, 0, and empty text yields a single
  // 0.
  while (start <= text.size()) {
    std::size_t comma = text.find(L',', start);
    if (comma == std::wstring_view::npos) comma = text.size();
    values.push_back(DecimalOf(text.substr(start, comma - start)));
    start = comma + 1;
  }
  return values;
}

}  // namespace Lumo::ResourceText
