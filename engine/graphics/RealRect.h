#pragma once

namespace Lumo {

// IntRect's meaning in doubles: the fractional areas of stretched and rotated drawing.
struct RealRect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;

  constexpr RealRect() = default;
  constexpr RealRect(double rx, double ry, double rw, double rh) : x(rx), y(ry), width(rw), height(rh) {}

  // A negative width or height gives all zeros; a zero one stays in the result.
  RealRect Overlap(const RealRect& other) const;

  constexpr bool operator==(const RealRect&) const = default;
};

}  // namespace Lumo
