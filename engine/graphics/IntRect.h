#pragma once

#include <cstdint>
#include <vector>

namespace Lumo {

// Covers the columns x .. x+width-1 and the rows y .. y+height-1.
struct IntRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr IntRect() = default;
  constexpr IntRect(int rx, int ry, int rw, int rh) : x(rx), y(ry), width(rw), height(rh) {}

  // The common part. Rectangles that only touch give a zero width or height on the shared
  // edge; disjoint ones give (0, 0, 0, 0).
  IntRect Overlap(const IntRect& other) const;
  // The smallest rectangle holding both; an empty one adds nothing.
  IntRect Union(const IntRect& other) const;

  // What of this rectangle lies outside the cover, appended as at most four rectangles: the
  // rows above and below it, and beside it the columns left and right.
  void AppendPartsOutside(const IntRect& cover, std::vector<IntRect>& parts) const;

  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr int64_t Area() const { return Empty() ? 0 : int64_t{width} * height; }
  // Whether they share a pixel: touching edges share none.
  constexpr bool Intersects(const IntRect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
  }
  constexpr bool Contains(const IntRect& inner) const {
    return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width && inner.y + inner.height <= y + height;
  }

  constexpr bool operator==(const IntRect&) const = default;
};

}  // namespace Lumo
