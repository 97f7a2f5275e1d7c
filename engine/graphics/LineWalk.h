#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

// The pixel walks of the lines, shared by memory images and surfaces: they differ only in
// what a plotted pixel becomes.
namespace Lumo::LineWalk {

inline int Trunc(double value) { return static_cast<int>(value); }

// The Bresenham walk of the plain lines, in doubles. It goes toward the increasing major
// coordinate, plots both end pixels, and ends early when a minor step leaves the box of the
// two end points. With a fractional start the error begins at the start's sub-pixel offset.
template <class Plot>
void WalkLine(double x1, double y1, double x2, double y2, bool fractionalStart, Plot plot) {
  const bool xMajor = std::fabs(x2 - x1) > std::fabs(y2 - y1);
  double startMajor = xMajor ? x1 : y1;
  double startMinor = xMajor ? y1 : x1;
  double endMajor = xMajor ? x2 : y2;
  double endMinor = xMajor ? y2 : x2;
  if (endMajor - startMajor < 0) {
    std::swap(startMajor, endMajor);
    std::swap(startMinor, endMinor);
  }
  const double minorDifference = endMinor - startMinor;
  const double m = std::fabs(minorDifference);
  const double bigM = endMajor - startMajor;
  const int minorStep = minorDifference < 0 ? -1 : 1;
  const double boxMinorLow = std::min(startMinor, endMinor);
  const double boxMinorHigh = std::max(startMinor, endMinor);

  int major = Trunc(startMajor);
  int minor = Trunc(startMinor);
  const auto plotAt = [&] { xMajor ? plot(major, minor) : plot(minor, major); };
  plotAt();
  const double twoM = std::trunc(2 * m);
  double error = std::trunc(2 * m - bigM);
  if (fractionalStart) error = std::trunc((startMinor - std::trunc(startMinor)) * twoM + error);
  const double minorStepError = std::trunc(2 * (m - bigM));
  for (int next = major + 1; next <= endMajor; ++next) {
    major = next;
    if (error < 1) {
      error += twoM;
    } else {
      minor += minorStep;
      error += minorStepError;
      if (major < startMajor || major > endMajor || minor < boxMinorLow || minor > boxMinorHigh) {
        return;
      }
    }
    plotAt();
  }
}

// The anti-aliased walk: from the end with the smaller integer y, each step spreads over the
// pixel reached and its neighbour across the minor axis, with a 16.16 fraction of the way to
// the next minor pixel. plot(x, y, coverage 0..255) gets only pixels inside width x height:
// a slope in real numbers can walk further than the integer end points.
template <class Plot>
void WalkSmoothLine(double x1, double y1, double x2, double y2, int width, int height, Plot plot) {
  int ix1 = Trunc(x1), iy1 = Trunc(y1), ix2 = Trunc(x2), iy2 = Trunc(y2);
  if (iy1 > iy2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    std::swap(ix1, ix2);
    std::swap(iy1, iy2);
  }
  const int integerDx = ix2 - ix1;
  const int bigX = std::abs(integerDx);
  const int r = integerDx >= 0 ? 1 : -1;
  const int bigY = iy2 - iy1;
  const double sx = integerDx >= 0 ? x2 - x1 : -(x2 - x1);
  const double sy = y2 - y1;

  // Compared unsigned, so a step that goes backwards wraps and moves on as a forward step.
  uint32_t f = static_cast<uint32_t>(
      static_cast<int64_t>(std::fabs(y1 - std::trunc(y1)) * std::fabs(x1 - std::trunc(x1)) * 65536));
  const auto mainCoverage = [&] { return 255 - ((f >> 8) & 255); };
  const auto neighbourCoverage = [&] { return (f >> 8) & 255; };
  const auto draw = [&](int x, int y, uint32_t coverage) {
    if (x >= 0 && x < width && y >= 0 && y < height) plot(x, y, coverage);
  };
  const auto stepOf = [](double ratio) { return static_cast<uint32_t>(static_cast<int64_t>(ratio * 65536)); };

  int x = ix1;
  int y = iy1;
  draw(x, y, mainCoverage());
  if (bigX < bigY) {
    const uint32_t step = stepOf(sx / sy);
    for (int i = 0; i < bigY - 1; ++i) {
      f += step;
      if (f >= 0x10000) {
        x += r;
        f &= 0xFFFF;
      }
      ++y;
      draw(x, y, mainCoverage());
      draw(x + r, y, neighbourCoverage());
    }
  } else if (bigX > 1) {
    const uint32_t step = stepOf(sy / sx);
    for (int i = 0; i < bigX - 1; ++i) {
      f += step;
      if (f >= 0x10000) {
        ++y;
        f &= 0xFFFF;
      }
      x += r;
      draw(x, y, mainCoverage());
      draw(x, y + 1, neighbourCoverage());
    }
  }
  draw(ix2, iy2, mainCoverage());
}

}  // namespace Lumo::LineWalk

namespace Lumo {

// The weight of a pixel the anti-aliased line covers: its coverage, scaled by the colour's
// alpha when that is not opaque.
inline uint32_t SmoothLineWeight(uint32_t coverage, int alpha) {
  return alpha == 255 ? coverage : ((static_cast<uint32_t>(alpha) + 1) * coverage) >> 8;
}

}  // namespace Lumo
