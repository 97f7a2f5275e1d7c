/*
 * Converts text between bytes, wide characters and UTF-8, and provides ASCII case mapping,
 * trimming and searching. Narrow and wide variants share templates, so both follow the same rules.
 * Decoding goes through DecodeUtf8Char one sequence at a time; Utf8ToWide loops over it and
 * decides how far to skip when a sequence is refused. Encoding hands single characters to the
 * platform layer.
 */
#include "engine/base/TextConversion.h"

#include "platform/Utf8.h"

namespace Lumo {
namespace {

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

template <typename CharT>
CharT ToUpper(CharT c) {
  return (c >= 'a' && c <= 'z') ? static_cast<CharT>(c - 'a' + 'A') : c;
}

template <typename CharT>
CharT ToLower(CharT c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<CharT>(c - 'A' + 'a') : c;
}

template <typename CharT, typename Map>
std::basic_string<CharT> MapCopy(std::basic_string_view<CharT> text, Map map) {
  std::basic_string<CharT> copy(text);
  for (CharT& c : copy) c = map(c);
  return copy;
}

template <typename CharT>
char32_t CodeOf(CharT c) {
  if constexpr (sizeof(CharT) == 1) {
    // Plain char may be signed; without this step byte 0xA0 would turn into 0xFFFFFFA0 instead of
    // 0xA0.
    return static_cast<unsigned char>(c);
  } else {
    return static_cast<char32_t>(c);
  }
}

template <typename CharT>
std::basic_string<CharT> Trim(std::basic_string_view<CharT> text) {
  std::size_t first = 0;
  // One past the last character kept. In a text of nothing but white space, `first` runs up to it,
  // the second loop does not start and the result is empty.
  std::size_t end = text.size();
  while (first < end && IsWhiteSpace(CodeOf(text[first]))) ++first;
  while (end > first && IsWhiteSpace(CodeOf(text[end - 1]))) --end;
  return std::basic_string<CharT>(text.substr(first, end - first));
}

}  // namespace

std::wstring WidenString(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  // Passing through unsigned char keeps byte 0xE9 at U+00E9 where char is signed, instead of
  // extending its sign.
  for (char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
}

std::wstring ToAppString(std::string_view text) { return WidenString(text); }

std::wstring WideToAppString(std::wstring_view text) { return std::wstring(text); }

std::string NarrowString(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (wchar_t c : text) {
    // wchar_t is signed on some platforms, hence the test below zero.
    if (c < 0 || c > 0xFF) return std::string();
    narrow += static_cast<char>(c);
  }
  return narrow;
}

std::string FromAppString(std::wstring_view text) { return NarrowString(text); }

std::string UpperCaseCopy(std::string_view text) { return MapCopy(text, ToUpper<char>); }
std::string LowerCaseCopy(std::string_view text) { return MapCopy(text, ToLower<char>); }
std::wstring UpperCaseCopyW(std::wstring_view text) { return MapCopy(text, ToUpper<wchar_t>); }
std::wstring LowerCaseCopyW(std::wstring_view text) { return MapCopy(text, ToLower<wchar_t>); }

bool IsWhiteSpace(char32_t character) { return character == ' ' || (character >= '\t' && character <= '\r'); }

std::string TrimWhitespace(std::string_view text) { return Trim(text); }
std::wstring TrimWhitespaceW(std::wstring_view text) { return Trim(text); }

int FindSubstringNoCase(std::string_view text, std::string_view pattern) {
  if (text.empty()) return -1;
  if (pattern.size() > text.size()) return -1;
  // The bound keeps text[start + matched] inside the text: "abc" with pattern "bc" is tried at 0
  // and 1 only.
  for (std::size_t start = 0; start + pattern.size() <= text.size(); ++start) {
    std::size_t matched = 0;
    while (matched < pattern.size() && ToLower(text[start + matched]) == ToLower(pattern[matched])) ++matched;
    if (matched == pattern.size()) return static_cast<int>(start);
  }
  return -1;
}

int Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC0 || lead >= 0xFC) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  return 5;
}

int DecodeUtf8Char(const unsigned char** cursor, std::size_t available, char16_t* character) {
  if (available == 0) return 0;
  const unsigned char* bytes = *cursor;
  const unsigned char lead = bytes[0];
  if (lead < 0x80) {
    *character = lead;
    *cursor = bytes + 1;
    return 1;
  }
  const int length = Utf8SequenceLength(lead);
  if (length == 0) return 0;
  // The mask shrinks as the length grows: for length 3 it is 0x0F, so lead 0xE2 contributes 2.
  char32_t value = lead & (0x7F >> length);  // the lead byte's low bits
  for (int i = 1; i < length; ++i) {
    // Checked before the byte is read, so a sequence cut off by the end of the text is refused
    // without reading past it.
    if (static_cast<std::size_t>(i) >= available) return 0;
    if ((bytes[i] & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC runs 2, then 2 * 64 + 2 = 130, then 130 * 64
    // + 44 = 8364, which is U+20AC.
    value = value * 64 + (bytes[i] & 0x3F);
  }

  // Overlong forms: a value that a shorter sequence could hold.
  const unsigned char second = bytes[1];
  // The limits mark the first value that needs the full length: E0 A0 80 is U+0800 and passes,
  // while E0 9F BF would be U+07FF, which fits in two bytes, and is refused.
  if ((length == 2 && lead < 0xC2) || (length == 3 && lead == 0xE0 && second < 0xA0) ||
      (length == 4 && lead == 0xF0 && second < 0x90) || (length == 5 && lead == 0xF8 && second < 0x88)) {
    return 0;
  }
  if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF) return 0;

  *character = value > 0xFFFF ? char16_t{0xFFFD} : static_cast<char16_t>(value);
  *cursor = bytes + length;
  return length;
}

std::string EncodeUtf8(std::wstring_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  // Characters are encoded one by one, so a surrogate pair is not joined into a single code point.
  for (const wchar_t character : text) Platform::AppendUtf8(utf8, static_cast<char32_t>(character));
  return utf8;
}

std::wstring Utf8ToWide(std::string_view text) {
  std::wstring wide;
  // Every step below consumes at least one byte and adds one character, so the byte count is an
  // upper bound.
  wide.reserve(text.size());
  const auto* cursor = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = cursor + text.size();
  while (cursor < end) {
    char16_t character = 0;
    if (DecodeUtf8Char(&cursor, static_cast<std::size_t>(end - cursor), &character) > 0) {
      wide += static_cast<wchar_t>(character);
      continue;
    }
    // One replacement for the broken sequence: its lead byte and the continuation bytes
    // that belong to it.
    const int length = Utf8SequenceLength(*cursor);
    // Skipped whatever its length, so the loop advances even past a byte that starts no sequence.
    ++cursor;
    // Stops at the first byte that is not a continuation, so that byte is decoded on its own: 0xE2
    // 0x82 0x41 gives U+FFFD and then "A".
    for (int i = 1; i < length && cursor < end && IsContinuationByte(*cursor); ++i) ++cursor;
    wide += L'\uFFFD';
  }
  return wide;
}

}  // namespace Lumo
