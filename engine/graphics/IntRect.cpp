/*
 * Computes the overlap, the union and the uncovered rest of pixel rectangles. Edges are half-open,
 * so x + width is the first column outside.
 */
#include "engine/graphics/IntRect.h"

#include <algorithm>
#include <cstdint>

namespace Lumo {

IntRect IntRect::Overlap(const IntRect& other) const {
  // Edges in 64 bits: a rectangle near the int limits must not wrap into a wrong overlap.
  const int64_t left = std::max(x, other.x);
  const int64_t right = std::min(int64_t{x} + width, int64_t{other.x} + other.width);
  // An equal left and right passes on purpose: touching rectangles keep their shared edge with
  // width 0.
  if (right - left < 0) return {};
  const int64_t top = std::max(y, other.y);
  const int64_t bottom = std::min(int64_t{y} + height, int64_t{other.y} + other.height);
  if (bottom - top < 0) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

IntRect IntRect::Union(const IntRect& other) const {
  if (Empty()) return other;
  if (other.Empty()) return *this;
  const int left = std::min(x, other.x);
  const int top = std::min(y, other.y);
  const int right = std::max(x + width, other.x + other.width);
  const int bottom = std::max(y + height, other.y + other.height);
  return {left, top, right - left, bottom - top};
}

// The parts never overlap, since the side pieces span just the rows shared with the cover. For (0,
// 0, 10, 10) and cover (3, 4, 2, 2) they are (0, 0, 10, 4), (0, 6, 10, 4), (0, 4, 3, 2) and (5, 4,
// 5, 2): 96 pixels, the 100 less the 4 covered.
void IntRect::AppendPartsOutside(const IntRect& cover, std::vector<IntRect>& parts) const {
  if (!Intersects(cover)) {
    parts.push_back(*this);
    return;
  }
  const int top = std::max(y, cover.y);
  const int bottom = std::min(y + height, cover.y + cover.height);
  if (y < top) parts.push_back({x, y, width, top - y});
  if (bottom < y + height) parts.push_back({x, bottom, width, y + height - bottom});
  if (x < cover.x) parts.push_back({x, top, cover.x - x, bottom - top});
  if (cover.x + cover.width < x + width) {
    parts.push_back({cover.x + cover.width, top, x + width - cover.x - cover.width, bottom - top});
  }
}

}  // namespace Lumo
