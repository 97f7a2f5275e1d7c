#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/BandedRegion.h"
#include "engine/graphics/IntRect.h"

namespace Lumo {

class DrawList;

// The opaque covers of a frame's operations, kept by where they lie. A rectangle is cut by the
// covers that hide most of what is left of it first, reaching only those that overlap it: a
// frame of thousands of small covers (a mosaic of boxes, a picture tiled one pixel at a time)
// costs about one cut per cover that matters to each rectangle, and where a few covers hide a
// rectangle (one box under many draws, pictures side by side at one-pixel steps) those few are
// found without cutting it by the others.
class CoverIndex {
 public:
  // Takes the covers of the list's operations, in place of those taken before.
  void Reset(const DrawList& list);

  // The pixels of the rectangle that no cover hides, into `parts` as rectangles in bands of rows
  // (BandedRegion): their form and number depend on those pixels alone, not on the covers'
  // order. False, with parts unfinished, where they take more than `mostParts` rectangles, or
  // more than both that and kMostPartsOnTheWay while the rectangle is being cut.
  bool Uncovered(const IntRect& rect, size_t mostParts, std::vector<IntRect>& parts);

  // What is left of a rectangle passing this many parts while it is cut is left whole: each cut
  // costs what is left, and covers that leave a sieve would otherwise be cut one by one.
  static constexpr size_t kMostPartsOnTheWay = 64;

 private:
  // Up to kBranches covers (a leaf) or nodes of the level below, from `first` on, with the box
  // bounding them and the largest of the covers under it.
  struct Node {
    IntRect box;
    int64_t largestArea;
    uint32_t largest;
    uint32_t first;
    uint32_t count;
    bool leaf;
  };
  // A node or a single cover waiting to be reached, by the most it may hide of the rectangle:
  // a cover what it hid when it was put there, a node the least of its largest cover's area
  // and what of the rectangle lies in its box. What is left only shrinks, so these only ever
  // overstate, and each is worked out again when it comes up.
  struct Waiting {
    int64_t hides;
    uint32_t index;
    bool cover;
  };
  // The heap's order: the most hidden on top; of equal ones a cover before a node, as nothing
  // under the node can hide more; then by place along the curve.
  static bool After(const Waiting& a, const Waiting& b) {
    if (a.hides != b.hides) return a.hides < b.hides;
    if (a.cover != b.cover) return b.cover;
    return a.index > b.index;
  }
  static constexpr uint32_t kBranches = 8;

  // Orders the covers along a curve through the frame, so that each run of them lies close
  // together, and groups runs into leaves and the leaves level by level up to one root.
  void Build();
  // The most a cover under the node can hide of what is left.
  int64_t MostHiddenUnder(const Node& node) const;
  void Wait(const Waiting& waiting);
  // Cuts the cover out of what is left: false once that takes more parts than the cost allows.
  bool Cut(const IntRect& cover, size_t mostParts);

  // The covers; once built, in the order of the curve.
  std::vector<IntRect> covers_;
  bool built_ = false;
  // The leaves first, then each level above them, the root last.
  std::vector<Node> nodes_;
  // Scratch, kept from frame to frame: the covers' places on the curve, the covers in that
  // order, what is left of the rectangle being cut, and a heap of what remains to be reached.
  std::vector<uint64_t> places_;
  std::vector<IntRect> ordered_;
  BandedRegion left_;
  std::vector<Waiting> waiting_;
};

}  // namespace Lumo
