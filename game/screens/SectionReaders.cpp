/*
 * Turns the text of a section's keys into strings, integers and rectangles that stay within set
 * limits. SectionString fetches the text for the other readers, and an empty one counts as not
 * given, without a note. Bad text is reported to the sink if there is one, and a usable value is
 * returned either way.
 */
#include "game/screens/SectionReaders.h"

#include <algorithm>
#include <cctype>

#include "engine/base/NumberText.h"
#include "game/screens/ProblemSink.h"
#include "lib/IniFile.h"

namespace Lumo {
namespace {

// One "%d" field at the cursor: blanks, a sign, decimal digits; clamped to the int range.
bool ReadDecimalField(std::string_view text, std::size_t& cursor, long long& value) {
  while (cursor < text.size() && std::isspace(static_cast<unsigned char>(text[cursor]))) ++cursor;
  bool negative = false;
  if (cursor < text.size() && (text[cursor] == '-' || text[cursor] == '+')) negative = text[cursor++] == '-';
  const std::size_t digits = cursor;
  value = 0;
  while (cursor < text.size() && std::isdigit(static_cast<unsigned char>(text[cursor]))) {
    // The cap of 4294967296 lies beyond int, so the excess still shows later, and it keeps a long
    // row of digits from overflowing the next multiplication.
    value = std::min(value * 10 + (text[cursor++] - '0'), 1LL << 32);
  }
  if (negative) value = -value;
  // A sign without digits is no field.
  return cursor > digits;
}

// Clamped before narrowing: cast first, 4294967296 could turn into 0 and pass as valid.
int Clamped(long long value, int low, int high) { return static_cast<int>(std::clamp<long long>(value, low, high)); }

}  // namespace

std::string SectionString(const IniSection& section, std::string_view key) {
  std::string value;
  section.GetString(key, "", value);
  return value;
}

int SectionInt(const IniSection& section, std::string_view key, int defaultValue, const ProblemSink* sink) {
  const std::string text = SectionString(section, key);
  if (text.empty()) return defaultValue;
  int value = 0;
  if (ParseInteger(text, value)) return value;
  if (sink) sink->Note(key, "\"" + text + "\" is not an integer");
  return defaultValue;
}

IntRect SectionRect(const IniSection& section, std::string_view key, const ProblemSink* sink) {
  const std::string text = SectionString(section, key);
  long long fields[4] = {};
  std::size_t cursor = 0;
  int read = 0;
  // Fields read before an error are kept and the rest stay 0: "10,20,30" gives 10, 20, 30, 0 and a
  // note.
  while (read < 4 && ReadDecimalField(text, cursor, fields[read])) {
    ++read;
    // The comma must follow the digits directly, while blanks after it are skipped: "10, 20" reads
    // on, "10 ,20" stops after 10.
    if (read < 4 && (cursor >= text.size() || text[cursor++] != ',')) break;
  }
  // Text left over after the fourth number is noted too, though the four numbers are used.
  if (sink && !text.empty() && (read < 4 || cursor != text.size())) {
    sink->Note(key, "\"" + text + "\" is not four numbers x,y,width,height");
  }
  const IntRect rect(Clamped(fields[0], -kDataCoordinateLimit, kDataCoordinateLimit),
                     Clamped(fields[1], -kDataCoordinateLimit, kDataCoordinateLimit),
                     Clamped(fields[2], 0, kDataCoordinateLimit), Clamped(fields[3], 0, kDataCoordinateLimit));
  // Compared with the raw fields, so a width of -5 that became 0 is noted.
  if (sink && (rect.x != fields[0] || rect.y != fields[1] || rect.width != fields[2] || rect.height != fields[3])) {
    sink->Note(key, "\"" + text + "\" lies beyond the positions and sizes a screen can take: clamped");
  }
  return rect;
}

int ClampCoordinate(int value, std::string_view key, const ProblemSink* sink) {
  const int clamped = std::clamp(value, -kDataCoordinateLimit, kDataCoordinateLimit);
  // Without a sink the value is clamped silently.
  if (sink && clamped != value) sink->Note(key, std::to_string(value) + " lies beyond the screen's reach: clamped");
  return clamped;
}

}  // namespace Lumo
