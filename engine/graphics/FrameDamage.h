#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/IntRect.h"

namespace Lumo {

class DrawList;
class Image;

// Where a frame differs from the one drawn before it: rectangles that do not overlap, found by
// comparing the two frames' drawing records. A pixel outside them is drawn by the same
// operations in the same order in both frames, so painting the new frame there would change
// nothing; inside them the new frame's operations are painted again, back to front, clipped.
class FrameDamage {
 public:
  // Rectangles beyond this many are joined into their bounding box.
  static constexpr size_t kMostRects = 32;

  // The damage between the last frame's record and this one's: the parts of the frame that
  // operations found in only one of them touch, and those this frame draws only by blending
  // with what lies under them (painted again over themselves, they change, as they do when
  // the whole frame is painted), widened to cover whole each operation of this frame that
  // cannot be clipped and reaches into it.
  void Find(const DrawList& before, const DrawList& now);
  // Adds the rectangle, joining the ones it overlaps into their bounding box.
  void Add(const IntRect& rect);
  // Widens the damage to cover whole each operation of the record that cannot be clipped and
  // reaches into it.
  void CoverUnclippable(const DrawList& now);
  void Clear() { rects_.clear(); }

  const std::vector<IntRect>& Rects() const { return rects_; }
  bool Empty() const { return rects_.empty(); }
  int64_t Pixels() const;

  // Paints this frame's record again inside the damage onto the target.
  void Repaint(const DrawList& now, Image& target) const;

 private:
  // Marks the operations of each list that have a partner in the other, in order.
  static void MatchOperations(const DrawList& before, const DrawList& now, std::vector<bool>& matchedBefore,
                              std::vector<bool>& matchedNow);
  bool Touches(const IntRect& rect) const;
  void AddBlendedOnly(const DrawList& now);

  std::vector<IntRect> rects_;
};

}  // namespace Lumo
