/*
 * Formats printf-style text in narrow and wide characters with one set of templates, laying out
 * strings and characters itself and handing numbers to snprintf. FormatWithGrowth tries a stack
 * buffer, then doubling heap buffers. Each attempt runs FormatInto, which splits the format with
 * ParseConversion and writes through BoundedOutput, whose count tells whether the text fitted.
 * AcceptsArguments walks a format with the same parser and expects arguments in the order
 * PutConversion reads them, so a change to what one consumes must be made in the other too.
 */
#include "engine/base/FormatText.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace Lumo {
namespace {

constexpr int kFirstBufferSize = 160;
// Doubling goes on while the size is below this limit, so the last buffer can be larger: 655,360
// is still below it and doubles to 1,310,720.
constexpr int kGrowthLimit = 1'000'000;
// Texts are cut at 1,310,720 characters, so no width or precision needs to be larger.
constexpr long long kLongestWidth = 1'310'721;

enum class Length { None, Char, Short, Long, LongLong, LongDouble, IntMax, Size, PtrDiff, Wide };

struct LengthSpelling {
  const char* text;
  Length length;
};
// Longer spellings first, so "hh" is not read as "h".
constexpr LengthSpelling kLengthSpellings[] = {
    {"hh", Length::Char}, {"h", Length::Short},      {"ll", Length::LongLong},
    {"l", Length::Long},  {"L", Length::LongDouble}, {"j", Length::IntMax},
    {"z", Length::Size},  {"t", Length::PtrDiff},    {"w", Length::Wide},
};

// One conversion such as "%-*.3ls", parsed without touching the arguments.
struct Conversion {
  std::string flags;
  bool widthFromArgs = false;
  bool precisionFromArgs = false;
  // For width and precision, -1 means not given; a precision of 0 is a real value that prints no
  // characters of a string.
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  char type = 0;        // the conversion letter, or 0 when the format ended inside it
  std::size_t end = 0;  // index just past the conversion
};

bool IsIntegerType(char t) { return t == 'd' || t == 'i' || t == 'u' || t == 'o' || t == 'x' || t == 'X'; }
bool IsFloatType(char t) {
  return t == 'e' || t == 'E' || t == 'f' || t == 'F' || t == 'g' || t == 'G' || t == 'a' || t == 'A';
}
bool IsKnownType(char t) {
  return IsIntegerType(t) || IsFloatType(t) || t == 'c' || t == 'C' || t == 's' || t == 'S' || t == 'p' || t == '%';
}

// Reads digits from position i and leaves i after the last one. With no digits the result is 0,
// which is how "%.f" comes to have precision 0.
template <typename CharT>
int ReadNumber(std::basic_string_view<CharT> format, std::size_t& i) {
  int value = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    // Once the value reaches the limit, further digits are consumed but not added. The largest
    // value this step can make is 1,310,720 * 10 + 9 = 13,107,209, which fits an int.
    if (value < kLongestWidth) value = value * 10 + static_cast<int>(format[i] - '0');
    ++i;
  }
  return static_cast<int>(std::min<long long>(value, kLongestWidth));
}

// Parses the conversion whose "%" stands at `percent`.
template <typename CharT>
Conversion ParseConversion(std::basic_string_view<CharT> format, std::size_t percent) {
  Conversion conversion;
  std::size_t i = percent + 1;
  while (i < format.size() &&
         (format[i] == '-' || format[i] == '+' || format[i] == ' ' || format[i] == '#' || format[i] == '0')) {
    conversion.flags += static_cast<char>(format[i++]);
  }
  if (i < format.size() && format[i] == '*') {
    conversion.widthFromArgs = true;
    ++i;
  } else if (i < format.size() && format[i] >= '1' && format[i] <= '9') {
    // A leading 0 has already been taken as a flag, so a width starts with 1 to 9: "%08d" gives
    // the flag "0" and width 8.
    conversion.width = ReadNumber(format, i);
  }
  if (i < format.size() && format[i] == '.') {
    ++i;
    if (i < format.size() && format[i] == '*') {
      conversion.precisionFromArgs = true;
      ++i;
    } else {
      conversion.precision = ReadNumber(format, i);
    }
  }
  for (const LengthSpelling& spelling : kLengthSpellings) {
    const std::string_view text = spelling.text;
    std::size_t k = 0;
    while (k < text.size() && i + k < format.size() && format[i + k] == static_cast<CharT>(text[k])) ++k;
    // Only a spelling matched in full counts; when none matches, i stays put and the length
    // remains None.
    if (k == text.size()) {
      conversion.length = spelling.length;
      i += k;
      break;
    }
  }
  if (i < format.size()) {
    const auto c = format[i];
    // Characters outside ASCII become '?', which is no known type. A plain cast would cut the wide
    // character 0x164 to 0x64, the letter 'd', and an argument would be read for it.
    conversion.type = (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
    ++i;
  }
  conversion.end = i;
  return conversion;
}

// Whether a %s or %c conversion takes wide text, by the meanings of the format's kind.
template <typename CharT>
bool TakesWideText(const Conversion& conversion) {
  // An explicit length decides before the letter does: "%hS" is narrow and "%ls" wide in both
  // kinds of format. Without h, l or w, the lower-case letter follows the format's own kind and
  // the upper-case one takes the opposite.
  if (conversion.length == Length::Short) return false;
  if (conversion.length == Length::Long || conversion.length == Length::Wide) return true;
  const bool upperCase = conversion.type == 'S' || conversion.type == 'C';
  const bool wideFormat = sizeof(CharT) > 1;
  return upperCase ? !wideFormat : wideFormat;
}

// Must agree with the types PutInteger reads. A "w" length is absent because PutInteger reads a
// plain int for it.
bool IsSixtyFourBit(Length length) {
  return length == Length::Long || length == Length::LongLong || length == Length::IntMax || length == Length::Size ||
         length == Length::PtrDiff;
}

// The output: characters past the capacity are counted but not stored.
template <typename CharT>
class BoundedOutput {
 public:
  // The capacity leaves out the terminator, so the buffer must hold capacity + 1 characters.
  BoundedOutput(CharT* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}
  void Put(CharT c) {
    if (length_ < capacity_) buffer_[length_] = c;
    ++length_;
  }
  void PutPadding(int count) {
    for (int i = 0; i < count; ++i) Put(' ');
  }
  std::size_t Length() const { return length_; }
  // Ends the text after its last stored character: at length_ when everything fitted, else at the
  // extra place past the capacity.
  void Terminate() { buffer_[length_ < capacity_ ? length_ : capacity_] = 0; }

 private:
  CharT* buffer_;
  std::size_t capacity_;
  std::size_t length_ = 0;
};

// A va_list inside a struct, so helpers can take the same list by reference.
struct ArgList {
  // Where va_list is an array type it decays to a pointer when passed on its own; inside the
  // struct, each helper's va_arg moves the one list forward for the next.
  va_list list;
};

template <typename CharT>
CharT FromCode(char32_t code) {
  if constexpr (sizeof(CharT) == 1) {
    return static_cast<CharT>(code <= 0xFF ? code : '?');
  } else {
    return static_cast<CharT>(code);
  }
}

// Stores `count` characters of the text, padded to the conversion's width.
template <typename CharT, typename SourceT>
void PutPadded(BoundedOutput<CharT>& out, const SourceT* text, int count, const Conversion& conversion) {
  const bool leftAligned = conversion.flags.find('-') != std::string::npos;
  // Padding is always spaces here, even with the "0" flag: a count of 3 and a width of 8 give 5
  // spaces, before the text or, with "-", after it.
  const int padding = conversion.width > count ? conversion.width - count : 0;
  if (!leftAligned) out.PutPadding(padding);
  for (int i = 0; i < count; ++i) {
    char32_t code;
    if constexpr (sizeof(SourceT) == 1) {
      // Without the unsigned step a byte such as 0xE9 could turn negative, widen to 0xFFFFFFE9 and
      // come out of a narrow format as '?'.
      code = static_cast<unsigned char>(text[i]);
    } else {
      code = static_cast<char32_t>(text[i]);
    }
    out.Put(FromCode<CharT>(code));
  }
  if (leftAligned) out.PutPadding(padding);
}

// A null pointer prints as "(null)", and the precision applies to that too: "%.3s" gives "(nu".
template <typename CharT, typename SourceT>
void PutText(BoundedOutput<CharT>& out, const SourceT* text, const Conversion& conversion) {
  static constexpr SourceT kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
  if (!text) text = kNull;
  // The precision is tested before the character is read, so a text with a precision need not be
  // terminated within that many characters.
  int count = 0;
  while ((conversion.precision < 0 || count < conversion.precision) && text[count] != 0) ++count;
  PutPadded(out, text, count, conversion);
}

// Numbers go through the C library's formatter with a plain narrow conversion; its output
// is ASCII, so widening it is a plain copy.
template <typename CharT, typename Value>
void PutNumber(BoundedOutput<CharT>& out, const Conversion& conversion, const char* lengthText, Value value) {
  // Rebuilds the conversion with "*" values already filled in, so snprintf gets just one argument:
  // "%-*d" with width 6 becomes "%-6d". The type of value must match lengthText and the conversion
  // letter.
  std::string narrowConversion(1, '%');
  narrowConversion += conversion.flags;
  if (conversion.width >= 0) narrowConversion += std::to_string(conversion.width);
  if (conversion.precision >= 0) {
    narrowConversion += '.';
    narrowConversion += std::to_string(conversion.precision);
  }
  narrowConversion += lengthText;
  narrowConversion += conversion.type;
  char small[64];
  const int needed = std::snprintf(small, sizeof small, narrowConversion.c_str(), value);
  if (needed < 0) return;
  const char* text = small;
  std::string large;
  // The needed count leaves out the terminator, so 63 characters fit the small buffer and 64 do
  // not. The value is held here and not in the argument list, so it can be formatted a second
  // time.
  if (static_cast<std::size_t>(needed) >= sizeof small) {
    large.resize(static_cast<std::size_t>(needed) + 1);
    std::snprintf(large.data(), large.size(), narrowConversion.c_str(), value);
    text = large.c_str();
  }
  for (int i = 0; i < needed; ++i) out.Put(static_cast<CharT>(static_cast<unsigned char>(text[i])));
}

template <typename CharT>
void PutInteger(BoundedOutput<CharT>& out, const Conversion& conversion, ArgList& args) {
  const bool isSigned = conversion.type == 'd' || conversion.type == 'i';
  switch (conversion.length) {
    case Length::Long:
      if (isSigned) return PutNumber(out, conversion, "l", va_arg(args.list, long));
      return PutNumber(out, conversion, "l", va_arg(args.list, unsigned long));
    case Length::LongLong:
      if (isSigned) return PutNumber(out, conversion, "ll", va_arg(args.list, long long));
      return PutNumber(out, conversion, "ll", va_arg(args.list, unsigned long long));
    case Length::IntMax:
      if (isSigned) return PutNumber(out, conversion, "j", va_arg(args.list, std::intmax_t));
      return PutNumber(out, conversion, "j", va_arg(args.list, std::uintmax_t));
    case Length::Size:
      return PutNumber(out, conversion, "z", va_arg(args.list, std::size_t));
    case Length::PtrDiff:
      return PutNumber(out, conversion, "t", va_arg(args.list, std::ptrdiff_t));
    default: {
      // Short and char arguments are promoted to int in a variable-argument call, so an int is
      // read and the length text makes snprintf narrow it: "%hhu" with 300 prints 44.
      const char* lengthText = conversion.length == Length::Short ? "h" : conversion.length == Length::Char ? "hh" : "";
      if (isSigned) return PutNumber(out, conversion, lengthText, va_arg(args.list, int));
      return PutNumber(out, conversion, lengthText, va_arg(args.list, unsigned int));
    }
  }
}

// Reads the arguments in the order width, precision, value. The conversion is taken by value so
// that the "*" results can be filled into the copy.
template <typename CharT>
void PutConversion(BoundedOutput<CharT>& out, Conversion conversion, ArgList& args) {
  if (conversion.widthFromArgs) {
    const long long width = va_arg(args.list, int);
    // A negative width means left-aligned: "%*d" with -8 acts as "%-8d". The width is held in 64
    // bits because negating the smallest int would overflow an int.
    if (width < 0) conversion.flags += '-';
    conversion.width = static_cast<int>(std::min(width < 0 ? -width : width, kLongestWidth));
  }
  if (conversion.precisionFromArgs) {
    conversion.precision = static_cast<int>(std::min<long long>(va_arg(args.list, int), kLongestWidth));
  }
  // A negative precision argument counts as none given, so -5 becomes -1.
  if (conversion.precision < -1) conversion.precision = -1;

  const char type = conversion.type;
  if (IsIntegerType(type)) {
    PutInteger(out, conversion, args);
  } else if (IsFloatType(type)) {
    if (conversion.length == Length::LongDouble) {
      PutNumber(out, conversion, "L", va_arg(args.list, long double));
    } else {
      PutNumber(out, conversion, "", va_arg(args.list, double));
    }
  } else if (type == 'p') {
    PutNumber(out, conversion, "", va_arg(args.list, void*));
  } else if (type == 's' || type == 'S') {
    if (TakesWideText<CharT>(conversion)) {
      PutText(out, va_arg(args.list, const wchar_t*), conversion);
    } else {
      PutText(out, va_arg(args.list, const char*), conversion);
    }
  } else if (type == 'c' || type == 'C') {
    const int code = va_arg(args.list, int);
    if (TakesWideText<CharT>(conversion)) {
      const wchar_t character = static_cast<wchar_t>(code);
      PutPadded(out, &character, 1, conversion);
    } else {
      const char character = static_cast<char>(code);
      // The count is fixed at 1, so a zero character is put out as well and does not end the text.
      PutPadded(out, &character, 1, conversion);
    }
  }
}

// Formats like the C library's snprintf: stores at most `capacity` characters plus a
// terminator and returns the length of the whole text.
template <typename CharT>
std::size_t FormatInto(CharT* buffer, std::size_t capacity, const CharT* format, ArgList& args) {
  BoundedOutput<CharT> out(buffer, capacity);
  const std::basic_string_view<CharT> text(format);
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      out.Put(text[i++]);
      continue;
    }
    const Conversion conversion = ParseConversion(text, i);
    // "%%" yields a single '%' and reads no argument, even when a "*" width stands between the two
    // signs.
    if (conversion.type == '%') {
      out.Put('%');
    } else if (IsKnownType(conversion.type)) {
      PutConversion(out, conversion, args);
    } else {
      // No argument is read for an unknown conversion, so later ones still get theirs. A '%' at
      // the very end has type 0 and is copied here too.
      for (std::size_t k = i; k < conversion.end; ++k) out.Put(text[k]);  // shown as it stands
    }
    i = conversion.end;
  }
  out.Terminate();
  return out.Length();
}

template <typename CharT>
std::size_t FormatAttempt(CharT* buffer, std::size_t capacity, const CharT* format, va_list args) {
  ArgList attempt;
  va_copy(attempt.list, args);  // every attempt reads the arguments from the start
  const std::size_t length = FormatInto(buffer, capacity, format, attempt);
  va_end(attempt.list);
  return length;
}

// Returns an empty text for a null format. Each attempt reports the full length, so a
// 500-character text is tried at 160, 320 and then 640, where it fits.
template <typename CharT>
std::basic_string<CharT> FormatWithGrowth(const CharT* format, va_list args) {
  if (!format) return {};
  CharT first[kFirstBufferSize + 1];
  std::size_t length = FormatAttempt(first, kFirstBufferSize, format, args);
  // The string is built from the count, so zero characters put in by "%c" are kept.
  if (length <= kFirstBufferSize) return std::basic_string<CharT>(first, length);

  std::size_t size = kFirstBufferSize;
  std::vector<CharT> heap;
  while (size < length && size < kGrowthLimit) {
    size *= 2;
    heap.resize(size + 1);
    length = FormatAttempt(heap.data(), size, format, args);
  }
  // A length still above the size means the growth limit ended the loop; just the stored
  // characters are returned.
  return std::basic_string<CharT>(heap.data(), length < size ? length : size);
}

template <typename CharT>
bool AcceptsArguments(std::basic_string_view<CharT> format, std::span<const FormatArgKind> kinds) {
  std::size_t next = 0;
  // Uses up one kind per call, whether it matches or not; that does no harm, since every failed
  // take ends the check.
  auto take = [&](FormatArgKind wanted) { return next < kinds.size() && kinds[next++] == wanted; };
  for (std::size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      ++i;
      continue;
    }
    const Conversion conversion = ParseConversion(format, i);
    i = conversion.end;
    const char type = conversion.type;
    if (type == '%') continue;
    if (!IsKnownType(type)) return false;
    // "%*.3ls" takes an Int for the width and then a WideText; its precision stands in the format
    // and takes nothing.
    if (conversion.widthFromArgs && !take(FormatArgKind::Int)) return false;
    if (conversion.precisionFromArgs && !take(FormatArgKind::Int)) return false;
    FormatArgKind wanted;
    if (IsIntegerType(type)) {
      wanted = IsSixtyFourBit(conversion.length) ? FormatArgKind::Int64 : FormatArgKind::Int;
    } else if (IsFloatType(type)) {
      wanted = conversion.length == Length::LongDouble ? FormatArgKind::LongDouble : FormatArgKind::Double;
    } else if (type == 'p') {
      wanted = FormatArgKind::Pointer;
    } else if (type == 's' || type == 'S') {
      wanted = TakesWideText<CharT>(conversion) ? FormatArgKind::WideText : FormatArgKind::NarrowText;
    } else {
      wanted = FormatArgKind::Int;  // a character travels as an int
    }
    if (!take(wanted)) return false;
  }
  return true;
}

}  // namespace

std::string FormatTextV(const char* format, va_list args) { return FormatWithGrowth(format, args); }

std::wstring FormatTextVW(const wchar_t* format, va_list args) { return FormatWithGrowth(format, args); }

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  return text;
}

std::wstring FormatTextW(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = FormatTextVW(format, args);
  va_end(args);
  return text;
}

bool FormatAcceptsArguments(std::string_view format, std::span<const FormatArgKind> kinds) {
  return AcceptsArguments(format, kinds);
}

bool FormatAcceptsArguments(std::wstring_view format, std::span<const FormatArgKind> kinds) {
  return AcceptsArguments(format, kinds);
}

}  // namespace Lumo
