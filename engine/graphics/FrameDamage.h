#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/CoverIndex.h"
#include "engine/graphics/IntRect.h"

namespace Lumo {

class DrawList;
class FrameUnderlay;
class Image;
struct SurfaceDescription;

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

  // How many of this frame's first operations draw what the last frame's did (Find).
  size_t UnchangedOperations() const { return unchanged_; }

  // Paints this frame's record again inside the damage onto the target.
  void Repaint(const DrawList& now, Image& target) const;
  // The same onto a target whose pixels are locked as the frame: a rectangle a part of the
  // underlay holds starts from the kept pixels, and one that starts from an opaque cover below
  // the first changed operation is kept there for the next frame. Whether kept pixels were put
  // back into the frame.
  bool Repaint(const DrawList& now, Image& target, FrameUnderlay& underlay, const SurfaceDescription& frame) const;

 private:
  // Marks the operations of each list that have a partner in the other, in order.
  // Gives how many of the first operations are the same in both.
  static size_t MatchOperations(const DrawList& before, const DrawList& now, std::vector<bool>& matchedBefore,
                                std::vector<bool>& matchedNow);
  bool Touches(const IntRect& rect) const;
  void AddBlendedOnly(const DrawList& now);
  // A part of a damaged rectangle and the operation its repaint starts from: the last one that
  // covers it opaquely (covered), or the first.
  struct Area {
    IntRect rect;
    size_t start;
    bool covered;
  };
  // A cover hiding less of a rectangle than this is painted over rather than cut out of it.
  static constexpr int64_t kLeastSplitCover = 64 * 64;
  static constexpr size_t kMostAreasPerRect = 16;
  // The rectangles cut into areas by the opaque covers that hide large parts of them.
  std::vector<Area> SplitByCovers(const DrawList& now) const;
  bool RepaintFrom(const DrawList& now, Image& target, FrameUnderlay* underlay, const SurfaceDescription* frame) const;
  // Whether an operation that cannot be clipped reaches into the rectangle from outside it:
  // drawn whole for a neighbour, it would draw over pixels put back there.
  bool ReachedFromOutside(const DrawList& now, const IntRect& rect) const;

  std::vector<IntRect> rects_;
  size_t unchanged_ = 0;
  // This frame's opaque covers (AddBlendedOnly), their store kept from frame to frame.
  CoverIndex covers_;
};

}  // namespace Lumo
