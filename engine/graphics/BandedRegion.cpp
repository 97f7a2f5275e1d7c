/*
 * Cuts rectangles out of a pixel set while keeping the set's single form. Subtract walks the
 * present rectangles band by band, splits a band that the cut touches into the rows above, within
 * and below it, and has AppendBand write the pieces to next_, joining neighbours that come out
 * alike. Then next_ and rects_ change places, so both keep their memory for later cuts.
 */
#include "engine/graphics/BandedRegion.h"

#include <algorithm>

namespace Lumo {

void BandedRegion::Reset(const IntRect& rect) {
  rects_.clear();
  if (!rect.Empty()) rects_.push_back(rect);
}

void BandedRegion::Subtract(const IntRect& rect) {
  // This also holds for an empty region, so the code below has at least one rectangle.
  if (std::all_of(rects_.begin(), rects_.end(), [&rect](const IntRect& each) { return rect.Contains(each); })) {
    rects_.clear();
    return;
  }
  if (std::none_of(rects_.begin(), rects_.end(), [&rect](const IntRect& each) { return each.Intersects(rect); })) {
    return;
  }
  next_.clear();
  const int cutBottom = rect.y + rect.height;
  for (size_t from = 0; from < rects_.size();) {
    size_t to = from + 1;
    while (to < rects_.size() && rects_[to].y == rects_[from].y) ++to;
    const int top = rects_[from].y;
    const int bottom = top + rects_[from].height;
    const bool cut =
        std::any_of(rects_.begin() + static_cast<ptrdiff_t>(from), rects_.begin() + static_cast<ptrdiff_t>(to),
                    [&rect](const IntRect& each) { return each.Intersects(rect); });
    if (!cut) {
      AppendBand(from, to, top, bottom, nullptr);
    } else {
      // A band of rows 0 to 9 cut by rows 3 to 5 gives 0-2 whole, 3-5 with the columns cut, and
      // 6-9 whole.
      if (top < rect.y) AppendBand(from, to, top, rect.y, nullptr);
      AppendBand(from, to, std::max(top, rect.y), std::min(bottom, cutBottom), &rect);
      if (cutBottom < bottom) AppendBand(from, to, cutBottom, bottom, nullptr);
    }
    from = to;
  }
  rects_.swap(next_);
}

void BandedRegion::AppendBand(size_t from, size_t to, int top, int bottom, const IntRect* cut) {
  const size_t start = next_.size();
  const int height = bottom - top;
  for (size_t i = from; i < to; ++i) {
    const int left = rects_[i].x;
    const int right = left + rects_[i].width;
    if (!cut || right <= cut->x || cut->x + cut->width <= left) {
      next_.push_back({left, top, right - left, height});
      continue;
    }
    // Columns 0-99 less 40-59 leave 0-39 and 60-99; a side without columns adds nothing.
    if (left < cut->x) next_.push_back({left, top, cut->x - left, height});
    if (cut->x + cut->width < right) next_.push_back({cut->x + cut->width, top, right - cut->x - cut->width, height});
  }
  if (next_.size() == start) return;
  // lastBand_ is read only when next_ already holds a band, so a value left from an earlier cut
  // does no harm.
  const bool joins =
      start > 0 && next_[lastBand_].y + next_[lastBand_].height == top && start - lastBand_ == next_.size() - start &&
      std::equal(next_.begin() + static_cast<ptrdiff_t>(lastBand_), next_.begin() + static_cast<ptrdiff_t>(start),
                 next_.begin() + static_cast<ptrdiff_t>(start), [](const IntRect& above, const IntRect& below) {
                   return above.x == below.x && above.width == below.width;
                 });
  if (!joins) {
    lastBand_ = start;
    return;
  }
  for (size_t i = lastBand_; i < start; ++i) next_[i].height += height;
  next_.resize(start);
}

int64_t BandedRegion::OverlapArea(const IntRect& rect) const {
  int64_t area = 0;
  for (const IntRect& each : rects_) {
    // The bands run downwards, so no later rectangle can reach the area either.
    if (each.y >= rect.y + rect.height) break;
    area += each.Overlap(rect).Area();
  }
  return area;
}

}  // namespace Lumo
