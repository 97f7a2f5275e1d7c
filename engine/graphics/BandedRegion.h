#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/IntRect.h"

namespace Lumo {

// A set of pixels as rectangles in bands of rows, top to bottom: the rectangles of a band share
// its rows and lie left to right with gaps between them, and two bands that meet differ. So one
// set of pixels has one form whatever was taken from it in whatever order, and the number of its
// rectangles says how complex the set is, not how it was cut.
class BandedRegion {
 public:
  // The rectangle's pixels (none for an empty one).
  void Reset(const IntRect& rect);
  // Takes away the pixels of the rectangle.
  void Subtract(const IntRect& rect);
  // How many of the pixels lie in the rectangle.
  int64_t OverlapArea(const IntRect& rect) const;

  bool Empty() const { return rects_.empty(); }
  // Band by band from the top, each band's left to right.
  const std::vector<IntRect>& Rects() const { return rects_; }

 private:
  // Appends a band of the rows top .. bottom-1 with the columns of the rectangles from .. to-1
  // of the present form, less those of `cut` if given, and joins it to the band above where the
  // two meet and have the same columns.
  void AppendBand(size_t from, size_t to, int top, int bottom, const IntRect* cut);

  std::vector<IntRect> rects_;
  // The form being built by Subtract, and where its last band starts.
  std::vector<IntRect> next_;
  size_t lastBand_ = 0;
};

}  // namespace Lumo
