#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/IntRect.h"

namespace Lumo {

class DrawList;

// The opaque covers of a frame's operations, kept by where they lie. A rectangle is cut against
// the covers largest first, as against the whole list of them, but reaches only those that
// overlap what is left of it: a frame of thousands of small covers (a mosaic of boxes, a
// picture tiled one pixel at a time) costs about one cut per cover that matters to each
// rectangle, not one per pair of an operation and a cover.
class CoverIndex {
 public:
  // Takes the covers of the list's operations, in place of those taken before.
  void Reset(const DrawList& list);

  // What of the rectangle no cover hides, as the cuts leave it, into `parts`. False, with parts
  // unfinished, as soon as it takes more than `mostParts` rectangles.
  bool Uncovered(const IntRect& rect, size_t mostParts, std::vector<IntRect>& parts);

 private:
  // Up to kBranches covers (a leaf) or nodes of the level below, from `first` on, with the box
  // bounding them, the largest area of a cover among them and the first place in the drawing
  // of one.
  struct Node {
    IntRect box;
    int64_t largest;
    uint32_t firstDrawn;
    uint32_t first;
    uint32_t count;
    bool leaf;
  };
  // A node or a single cover waiting to be reached, by the largest area and the first place in
  // the drawing it may hold.
  struct Waiting {
    int64_t area;
    uint32_t drawn;
    uint32_t index;
    bool cover;
  };
  // The heap's order: the largest area on top, and of covers of one area the one drawn first:
  // in the order they are drawn, small covers side by side (a tiled picture's) cut a
  // rectangle into few parts.
  static bool After(const Waiting& a, const Waiting& b) {
    return a.area < b.area || (a.area == b.area && a.drawn > b.drawn);
  }
  static constexpr uint32_t kBranches = 8;

  // Orders the covers along a curve through the frame, so that each run of them lies close
  // together, and groups runs into leaves and the leaves level by level up to one root.
  void Build();
  void Wait(const Waiting& waiting);

  // The covers, and where each is in the order of drawing; once built, in the order of the curve.
  std::vector<IntRect> covers_;
  std::vector<uint32_t> drawn_;
  bool built_ = false;
  // The leaves first, then each level above them, the root last.
  std::vector<Node> nodes_;
  // Scratch, kept from frame to frame: the covers' places on the curve, the covers in that
  // order, the parts a cut leaves, and a heap of what remains to be reached.
  std::vector<uint64_t> places_;
  std::vector<IntRect> ordered_;
  std::vector<IntRect> rest_;
  std::vector<Waiting> waiting_;
};

}  // namespace Lumo
