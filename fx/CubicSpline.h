#pragma once

#include <span>
#include <vector>

namespace Lumo {

// One segment of a cubic spline: a + b u + c u² + d u³ for u from 0 to 1.
struct CubicSegment {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;

  float At(float u) const { return a + u * (b + u * (c + d * u)); }
  double At(double u) const { return a + u * (b + u * (c + d * u)); }
};

// The natural cubic spline through the values, one segment per neighbouring pair, solved
// in single precision (the paths' positions depend on it bit for bit). Fewer than two
// values give no segment.
std::vector<CubicSegment> NaturalCubicSpline(std::span<const float> values);

// The periodic cubic spline through the values, closing from the last back to the first:
// as many segments as values. Fewer than three values give no segment.
std::vector<CubicSegment> PeriodicCubicSpline(std::span<const float> values);

}  // namespace Lumo
