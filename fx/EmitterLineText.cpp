/*
 * Converts the emitter lines' "Points" texts to plain records and back. The parsers split a text
 * into pieces and read them by position; the formatters write the same layout.
 */
#include "fx/EmitterLineText.h"

#include <cstdio>

#include "engine/base/NumberText.h"
#include "lib/StrUtils.h"

namespace Lumo {
namespace {

float SpeedOf(const std::string& text) {
  double speed = 0.0;
  ParseDouble(text, speed);
  return static_cast<float>(speed);
}

std::string Formatted(const char* format, double value) {
  // With no buffer, snprintf only returns the length needed. The second call fills a string of
  // that size, the extra 1 leaving room for its terminator.
  const int length = std::snprintf(nullptr, 0, format, value);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, value);
  return text;
}

}  // namespace

PathText ParsePathText(const std::string& text) {
  PathText path;
  std::vector<std::string> pieces;
  SplitTrimmed(text.c_str(), ';', pieces);
  if (!pieces.empty()) path.speed = SpeedOf(pieces[0]);
  if (pieces.size() > 1) path.closed = LeadingInteger(pieces[1]) == 1;
  std::vector<int> coordinates;
  // The remaining pieces feed one list before pairing, so a pair may straddle a semicolon:
  // "1;0;10,20,30;40" gives (10,20) and (30,40).
  for (std::size_t i = 2; i < pieces.size(); ++i) {
    std::vector<std::string> numbers;
    SplitTrimmed(pieces[i].c_str(), ',', numbers);
    for (const std::string& number : numbers) coordinates.push_back(LeadingInteger(number));
  }
  for (std::size_t i = 0; i + 1 < coordinates.size(); i += 2)
    path.points.push_back({coordinates[i], coordinates[i + 1]});
  return path;
}

// "%f" keeps six decimals, so a finer speed comes back rounded.
std::string FormatPathText(float speed, bool closed, const std::vector<IntPoint>& points) {
  std::string text = Formatted("%f", speed) + ";" + (closed ? "1" : "0") + ";";
  for (const IntPoint& point : points) text += std::to_string(point.x) + "," + std::to_string(point.y) + ",";
  return text;
}

BoxText ParseBoxText(const std::string& text) {
  BoxText box;
  std::vector<std::string> pieces;
  SplitTrimmed(text.c_str(), ',', pieces);
  // The bounds check lets a short text through: "1,400,300" sets the centre and leaves width and
  // height 0.
  const auto number = [&pieces](std::size_t i) { return i < pieces.size() ? LeadingInteger(pieces[i]) : 0; };
  if (!pieces.empty()) box.speed = SpeedOf(pieces[0]);
  box.centreX = number(1);
  box.centreY = number(2);
  box.width = number(3);
  box.height = number(4);
  return box;
}

std::string FormatBoxText(const BoxText& box) {
  return Formatted("%f", box.speed) + "," + std::to_string(box.centreX) + "," + std::to_string(box.centreY) + "," +
         std::to_string(box.width) + "," + std::to_string(box.height);
}

}  // namespace Lumo
