#include "engine/graphics/CoverIndex.h"

#include <algorithm>
#include <utility>

#include "engine/graphics/DrawList.h"

namespace Lumo {

namespace {

// Whether any part left of a rectangle lies in the box: the parts only shrink, so a box that
// none reaches holds no cover that could cut them later either.
bool Reaches(const std::vector<IntRect>& parts, const IntRect& box) {
  return std::any_of(parts.begin(), parts.end(), [&box](const IntRect& part) { return part.Intersects(box); });
}

// The bits of a 16-bit value spread to the even bits of a 32-bit one.
uint32_t Spread(uint32_t value) {
  value = (value | value << 8) & 0x00FF00FFu;
  value = (value | value << 4) & 0x0F0F0F0Fu;
  value = (value | value << 2) & 0x33333333u;
  return (value | value << 1) & 0x55555555u;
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
  drawn_.clear();
  for (const uint64_t place : places_) {
    drawn_.push_back(static_cast<uint32_t>(place));
    ordered_.push_back(covers_[drawn_.back()]);
  }
  covers_.swap(ordered_);

  const auto count = static_cast<uint32_t>(covers_.size());
  for (uint32_t first = 0; first < count; first += kBranches) {
    Node leaf{covers_[first], covers_[first].Area(), drawn_[first], first, std::min(kBranches, count - first), true};
    for (uint32_t i = first + 1; i < first + leaf.count; ++i) {
      leaf.box = leaf.box.Union(covers_[i]);
      leaf.largest = std::max(leaf.largest, covers_[i].Area());
      leaf.firstDrawn = std::min(leaf.firstDrawn, drawn_[i]);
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
        node.largest = std::max(node.largest, nodes_[i].largest);
        node.firstDrawn = std::min(node.firstDrawn, nodes_[i].firstDrawn);
      }
      nodes_.push_back(node);
    }
    level = end;
    end = static_cast<uint32_t>(nodes_.size());
  }
}

void CoverIndex::Wait(const Waiting& waiting) {
  waiting_.push_back(waiting);
  std::push_heap(waiting_.begin(), waiting_.end(), After);
}

bool CoverIndex::Uncovered(const IntRect& rect, size_t mostParts, std::vector<IntRect>& parts) {
  if (!built_) Build();
  parts.assign(1, rect);
  waiting_.clear();
  if (!nodes_.empty() && Reaches(parts, nodes_.back().box)) {
    const Node& root = nodes_.back();
    Wait({root.largest, root.firstDrawn, static_cast<uint32_t>(nodes_.size() - 1), false});
  }
  // Each node waits by the largest cover under it (and the first drawn), so the covers come out
  // largest first: a backdrop under the whole frame answers for nearly everything at once.
  while (!waiting_.empty() && !parts.empty()) {
    std::pop_heap(waiting_.begin(), waiting_.end(), After);
    const Waiting next = waiting_.back();
    waiting_.pop_back();
    if (next.cover) {
      rest_.clear();
      for (const IntRect& part : parts) part.AppendPartsOutside(covers_[next.index], rest_);
      parts.swap(rest_);
      if (parts.size() > mostParts) return false;
      continue;
    }
    const Node& node = nodes_[next.index];
    // What is left may have shrunk away from it while it waited.
    if (!Reaches(parts, node.box)) continue;
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
      if (node.leaf && Reaches(parts, covers_[i])) Wait({covers_[i].Area(), drawn_[i], i, true});
      if (!node.leaf && Reaches(parts, nodes_[i].box)) Wait({nodes_[i].largest, nodes_[i].firstDrawn, i, false});
    }
  }
  return true;
}

}  // namespace Lumo
