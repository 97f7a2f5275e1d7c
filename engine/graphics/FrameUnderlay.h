#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/IntRect.h"

namespace Lumo {

struct SurfaceDescription;

// Parts of the frame as the first operations of its drawing record composed them: the pixels
// there before a later operation drew. A frame whose record changes only near its end (a
// marker blinking over a board) is painted again there from the kept pixels instead of from
// the backdrop up through every tile under the marker.
//
// A part stays true while the operations below it draw what they drew when it was kept: each
// frame's comparison with the last tells how many of its first operations are unchanged, and
// parts kept below a later one go.
class FrameUnderlay {
 public:
  // A part larger than this is not kept: copying it would cost about what painting it does.
  static constexpr int64_t kMostPartPixels = 128 * 128;
  static constexpr size_t kMostParts = 8;

  // This frame's first `count` operations draw what the last frame's did. Told of every frame
  // compared with the last, painted or not, before its repaint.
  void KeepOnlyBelow(size_t count);
  void Forget() { parts_.clear(); }

  // Puts back into the frame the pixels of the area kept below the latest operation after
  // `from` that a part holds, and gives that operation; gives `from`, the frame untouched,
  // when no part holding the area was kept below a later one.
  size_t PutBack(const IntRect& area, size_t from, const SurfaceDescription& frame) const;
  // Whether a part holding the area was kept below the operation.
  bool Holds(const IntRect& area, size_t below) const;
  // Keeps the area of the frame as composed now, below the operation `below`; the parts it
  // overlaps go. Nothing is kept of an area larger than kMostPartPixels.
  void Keep(const IntRect& area, size_t below, const SurfaceDescription& frame);

  size_t Parts() const { return parts_.size(); }

 private:
  struct Part {
    IntRect area;
    size_t below = 0;
    std::vector<uint8_t> pixels;
  };

  const Part* Holding(const IntRect& area, size_t atLeast) const;

  std::vector<Part> parts_;
};

}  // namespace Lumo
