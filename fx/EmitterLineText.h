#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/IntPoint.h"

namespace Lumo {

// The "Points" texts of the emitter lines. A path (spline, polyline): pieces separated by
// ";": the speed, 1 for closed, then x,y,x,y,... A box (oval, rectangle): speed,cx,cy,w,h.
// The speed reads as a plain decimal, every other number as the C library's atoi would;
// missing numbers read as 0 and an unpaired coordinate is ignored.
struct PathText {
  float speed = 0.0f;
  bool closed = false;
  std::vector<IntPoint> points;
};
struct BoxText {
  float speed = 0.0f;
  int centreX = 0;
  int centreY = 0;
  int width = 0;
  int height = 0;
};

PathText ParsePathText(const std::string& text);
// "%f;%d;" then "%d,%d," per point.
std::string FormatPathText(float speed, bool closed, const std::vector<IntPoint>& points);
BoxText ParseBoxText(const std::string& text);
// "%f,%d,%d,%d,%d".
std::string FormatBoxText(const BoxText& box);

// Integer arithmetic on data's numbers kept inside the int range.
inline int ClampToInt(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
}

}  // namespace Lumo
