#pragma once

#include <cstdarg>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Lumo {

// printf-style formatting with the original platform's meanings:
// - narrow formats: %s and %hs take a narrow string, %ls and %S a wide one (likewise %c,
//   %hc, %lc, %C for single characters);
// - wide formats: %s, %ls and %ws take a wide string, %hs and %S a narrow one (and %c,
//   %lc wide, %hc and %C narrow).
// Narrow text is widened byte by byte (Latin-1); wide text is narrowed character by
// character, '?' standing for a character above 0xFF. %n is not supported and is copied
// as it stands. The text is formatted into a 160-character buffer first and into
// doubling heap buffers when it does not fit; a text longer than 1,310,720 characters
// is cut to that length.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::wstring FormatTextW(const wchar_t* format, ...);
std::string FormatTextV(const char* format, va_list args);
std::wstring FormatTextVW(const wchar_t* format, va_list args);

// What one argument of a printf-style call is, for checking formats that come from data.
enum class FormatArgKind : std::uint8_t { Int, Int64, Double, LongDouble, NarrowText, WideText, Pointer };

// True when every conversion of the format has a matching argument among `kinds` (in
// order; '*' widths and precisions take an Int). Extra arguments are allowed; a missing
// or mismatched argument, or a conversion the formatter does not know, is not.
bool FormatAcceptsArguments(std::string_view format, std::span<const FormatArgKind> kinds);
bool FormatAcceptsArguments(std::wstring_view format, std::span<const FormatArgKind> kinds);

namespace FormatDetail {

template <typename T>
constexpr FormatArgKind KindOf() {
  using U = std::remove_cv_t<std::decay_t<T>>;
  if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, char*> || std::is_same_v<U, const char*>) {
    return FormatArgKind::NarrowText;
  } else if constexpr (std::is_same_v<U, std::wstring> || std::is_same_v<U, wchar_t*> ||
                       std::is_same_v<U, const wchar_t*>) {
    return FormatArgKind::WideText;
  } else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) {
    return FormatArgKind::Pointer;
  } else if constexpr (std::is_same_v<U, long double>) {
    return FormatArgKind::LongDouble;
  } else if constexpr (std::is_floating_point_v<U>) {
    return FormatArgKind::Double;
  } else {
    static_assert(std::is_integral_v<U> || std::is_enum_v<U>, "no printf conversion takes this type");
    return sizeof(U) > sizeof(int) ? FormatArgKind::Int64 : FormatArgKind::Int;
  }
}

// What actually travels through the variable-argument list for one argument.
template <typename T>
auto Passed(const T& value) {
  using U = std::remove_cv_t<std::decay_t<T>>;
  if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::wstring>) {
    return value.c_str();
  } else if constexpr (std::is_enum_v<U>) {
    return static_cast<std::underlying_type_t<U>>(value);
  } else {
    return value;
  }
}

}  // namespace FormatDetail

// For formats that come from data (localised texts): the format is checked against the
// argument types first, and a format that would read an argument that was not passed, or
// read one as the wrong type, is returned unformatted.
template <typename... Args>
std::string FormatDataText(const std::string& format, const Args&... args) {
  constexpr FormatArgKind kinds[] = {FormatDetail::KindOf<Args>()..., FormatArgKind::Int};
  if (!FormatAcceptsArguments(format, std::span(kinds, sizeof...(Args)))) return format;
  return FormatText(format.c_str(), FormatDetail::Passed(args)...);
}

template <typename... Args>
std::wstring FormatDataTextW(const std::wstring& format, const Args&... args) {
  constexpr FormatArgKind kinds[] = {FormatDetail::KindOf<Args>()..., FormatArgKind::Int};
  if (!FormatAcceptsArguments(format, std::span(kinds, sizeof...(Args)))) return format;
  return FormatTextW(format.c_str(), FormatDetail::Passed(args)...);
}

}  // namespace Lumo
