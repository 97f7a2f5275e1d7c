#include "engine/graphics/CoverIndex.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/graphics/DrawList.h"

namespace Lumo {

namespace {

// The bits of a 16-bit value spread to the even bits of a 32-bit one.
uint32_t Spread(uint32_t value) {
  value = (value | value << 8) & 0x00FF00FFu;
  value = (value | value << 4) & 0x0F0F0F0Fu;
  value = (value | value << 2) & 0x33333333u;
  return (value | value << 1) & 0x55555555u;
}

// The rectangle mirrored across the diagonal: columns for rows.
IntRect Transposed(const IntRect& rect) { return {rect.y, rect.x, rect.height, rect.width}; }

// The rectangles, each joined with those of the same rows that it overlaps or meets on the
// left or right, into `joined`, mirrored across the diagonal: a second pass joins columns.
void JoinSideBySide(std::vector<IntRect>& rects, std::vector<IntRect>& joined) {
  std::sort(rects.begin(), rects.end(), [](const IntRect& a, const IntRect& b) {
    return std::tie(a.y, a.height, a.x) < std::tie(b.y, b.height, b.x);
  });
  joined.clear();
  for (const IntRect& rect : rects) {
    if (!joined.empty()) {
      IntRect& last = joined.back();
      if (last.x == rect.y && last.width == rect.height && rect.x <= last.y + last.height) {
        last.height = std::max(last.y + last.height, rect.x + rect.width) - last.y;
        continue;
      }
    }
    joined.push_back(Transposed(rect));
  }
}

}  // namespace

void CoverIndex::Reset(const DrawList& list) {
  covers_.clear();
  for (size_t i = 0; i < list.Size(); ++i) {
    if (!list[i].opaque.Empty()) covers_.push_back(list[i].opaque);
  }
  // Built at the first rectangle that needs it: in a frame whose operations each paint all
  // they touch opaquely, none does.
  built_ = false;
}

void CoverIndex::Build() {
  built_ = true;
  nodes_.clear();
  if (covers_.empty()) return;
  // What a rectangle leaves uncovered depends on the pixels the covers hide together, not on
  // the covers themselves: pictures side by side or overlapping in one band of rows (a tiled
  // picture, a row of a mosaic), and such bands stacked, are cut as the one rectangle they make.
  JoinSideBySide(covers_, ordered_);
  JoinSideBySide(ordered_, covers_);
  // Each cover's place on the Z-order curve through the frame, by its centre (twice it, in
  // whole pixels, from the lowest one) cut to 16 bits a side; the cover's index in the low bits.
  const auto centre = [](const IntRect& cover) {
    return std::pair{2 * int64_t{cover.x} + cover.width, 2 * int64_t{cover.y} + cover.height};
  };
  auto [lowX, lowY] = centre(covers_.front());
  int64_t highest = 0;
  for (const IntRect& cover : covers_) {
    const auto [x, y] = centre(cover);
    lowX = std::min(lowX, x);
    lowY = std::min(lowY, y);
    highest = std::max({highest, x, y});
  }
  int shift = 0;
  while (((highest - std::min(lowX, lowY)) >> shift) > 0xFFFF) ++shift;
  places_.clear();
  for (size_t i = 0; i < covers_.size(); ++i) {
    const auto [x, y] = centre(covers_[i]);
    const uint32_t place =
        Spread(static_cast<uint32_t>((x - lowX) >> shift)) | Spread(static_cast<uint32_t>((y - lowY) >> shift)) << 1;
    places_.push_back(uint64_t{place} << 32 | i);
  }
  std::sort(places_.begin(), places_.end());
  ordered_.clear();
  for (const uint64_t place : places_) ordered_.push_back(covers_[static_cast<uint32_t>(place)]);
  covers_.swap(ordered_);

  const auto count = static_cast<uint32_t>(covers_.size());
  for (uint32_t first = 0; first < count; first += kBranches) {
    Node leaf{covers_[first], covers_[first].Area(), first, first, std::min(kBranches, count - first), true};
    for (uint32_t i = first + 1; i < first + leaf.count; ++i) {
      leaf.box = leaf.box.Union(covers_[i]);
      if (covers_[i].Area() > leaf.largestArea) {
        leaf.largestArea = covers_[i].Area();
        leaf.largest = i;
      }
    }
    nodes_.push_back(leaf);
  }
  for (auto level = uint32_t{0}, end = static_cast<uint32_t>(nodes_.size()); end - level > 1;) {
    for (uint32_t first = level; first < end; first += kBranches) {
      Node node = nodes_[first];
      node.first = first;
      node.count = std::min(kBranches, end - first);
      node.leaf = false;
      for (uint32_t i = first + 1; i < first + node.count; ++i) {
        node.box = node.box.Union(nodes_[i].box);
        if (nodes_[i].largestArea > node.largestArea) {
          node.largestArea = nodes_[i].largestArea;
          node.largest = nodes_[i].largest;
        }
      }
      nodes_.push_back(node);
    }
    level = end;
    end = static_cast<uint32_t>(nodes_.size());
  }
}

int64_t CoverIndex::MostHiddenUnder(const Node& node) const {
  return std::min(node.largestArea, left_.OverlapArea(node.box));
}

void CoverIndex::Wait(const Waiting& waiting) {
  if (waiting.hides <= 0) return;
  waiting_.push_back(waiting);
  std::push_heap(waiting_.begin(), waiting_.end(), After);
}

bool CoverIndex::Cut(const IntRect& cover, size_t mostParts) {
  left_.Subtract(cover);
  return left_.Rects().size() <= std::max(mostParts, kMostPartsOnTheWay);
}

bool CoverIndex::Uncovered(const IntRect& rect, size_t mostParts, std::vector<IntRect>& parts) {
  if (!built_) Build();
  parts.clear();
  // The largest cover of all first, as a backdrop or a box under many draws hides most of them.
  if (!nodes_.empty() && covers_[nodes_.back().largest].Contains(rect)) return true;
  left_.Reset(rect);
  waiting_.clear();
  if (!nodes_.empty()) Wait({MostHiddenUnder(nodes_.back()), static_cast<uint32_t>(nodes_.size() - 1), false});
  // The cover that hides the most of what is left is cut first: a box under the rectangle
  // answers at once, and of pictures at one-pixel steps the two beside it hide it between them.
  while (!waiting_.empty() && !left_.Empty()) {
    std::pop_heap(waiting_.begin(), waiting_.end(), After);
    const Waiting next = waiting_.back();
    waiting_.pop_back();
    if (next.cover) {
      const IntRect& cover = covers_[next.index];
      const int64_t hides = left_.OverlapArea(cover);
      if (hides < next.hides) {
        Wait({hides, next.index, true});
      } else if (!Cut(cover, mostParts)) {
        return false;
      }
      continue;
    }
    const Node& node = nodes_[next.index];
    const int64_t most = MostHiddenUnder(node);
    if (most < next.hides) {
      Wait({most, next.index, false});
      continue;
    }
    // Its largest cover may hide as much as any cover could: then it is cut without opening
    // the node, which waits again for its others.
    if (left_.OverlapArea(covers_[node.largest]) == most) {
      if (!Cut(covers_[node.largest], mostParts)) return false;
      Wait(next);
      continue;
    }
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
      if (node.leaf) {
        Wait({left_.OverlapArea(covers_[i]), i, true});
      } else {
        Wait({MostHiddenUnder(nodes_[i]), i, false});
      }
    }
  }
  if (left_.Rects().size() > mostParts) return false;
  parts = left_.Rects();
  return true;
}

}  // namespace Lumo
