#include "engine/graphics/FrameDamage.h"

#include <algorithm>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameUnderlay.h"
#include "engine/graphics/Image.h"

namespace Lumo {

namespace {

// Beyond this many operations inserted and removed, the differing middles of the two records
// are taken as different throughout: a frame that changed that much is painted mostly anew.
constexpr int kMostEdits = 512;

// The shortest edit between two sequences (E. Myers, "An O(ND) difference algorithm"), keeping
// each step's furthest reaches so that the path can be walked back; `same(x, y)` compares
// element x of the first with element y of the second. Marks the elements on the path's
// diagonals, the common subsequence, with `mark(x, y)`; false, marking nothing, beyond `most`
// edits.
template <typename Same, typename Mark>
bool MarkCommon(int n, int m, int most, const Same& same, const Mark& mark) {
  const int offset = most + 1;
  std::vector<int> reach(static_cast<size_t>(2 * most + 3), 0);
  // Step d's reaches for the diagonals -d .. d start at d * d.
  std::vector<int> trace;
  const auto traced = [&trace](int d, int k) { return trace[static_cast<size_t>(d * d + k + d)]; };
  const auto down = [&reach, offset](int d, int k) {
    return k == -d ||
           (k != d && reach[static_cast<size_t>(offset + k - 1)] < reach[static_cast<size_t>(offset + k + 1)]);
  };
  int steps = -1;
  for (int d = 0; d <= most && steps < 0; ++d) {
    for (int k = -d; k <= d; k += 2) {
      int x = down(d, k) ? reach[static_cast<size_t>(offset + k + 1)] : reach[static_cast<size_t>(offset + k - 1)] + 1;
      int y = x - k;
      while (x < n && y < m && same(x, y)) ++x, ++y;
      reach[static_cast<size_t>(offset + k)] = x;
      if (x >= n && y >= m) steps = d;
    }
    for (int k = -d; k <= d; ++k) trace.push_back(reach[static_cast<size_t>(offset + k)]);
  }
  if (steps < 0) return false;
  int x = n;
  int y = m;
  const auto markSnake = [&](int fromX, int fromY) {
    while (x > fromX && y > fromY) {
      --x, --y;
      mark(x, y);
    }
  };
  for (int d = steps; d > 0; --d) {
    const int k = x - y;
    const bool cameDown = k == -d || (k != d && traced(d - 1, k - 1) < traced(d - 1, k + 1));
    const int previousK = cameDown ? k + 1 : k - 1;
    const int previousX = traced(d - 1, previousK);
    const int startX = cameDown ? previousX : previousX + 1;
    markSnake(startX, startX - k);
    x = previousX;
    y = previousX - previousK;
  }
  markSnake(0, 0);
  return true;
}

}  // namespace

size_t FrameDamage::MatchOperations(const DrawList& before, const DrawList& now, std::vector<bool>& matchedBefore,
                                    std::vector<bool>& matchedNow) {
  const size_t n = before.Size();
  const size_t m = now.Size();
  matchedBefore.assign(n, false);
  matchedNow.assign(m, false);
  size_t first = 0;
  while (first < n && first < m && now.Same(first, before, first)) {
    matchedBefore[first] = matchedNow[first] = true;
    ++first;
  }
  size_t last = 0;
  while (last < n - first && last < m - first && now.Same(m - 1 - last, before, n - 1 - last)) {
    matchedBefore[n - 1 - last] = matchedNow[m - 1 - last] = true;
    ++last;
  }
  const int middleBefore = static_cast<int>(n - first - last);
  const int middleNow = static_cast<int>(m - first - last);
  if (middleBefore == 0 || middleNow == 0) return first;
  const auto at = [first](int index) { return first + static_cast<size_t>(index); };
  const auto same = [&](int x, int y) { return now.Same(at(y), before, at(x)); };
  const auto mark = [&](int x, int y) { matchedBefore[at(x)] = matchedNow[at(y)] = true; };
  MarkCommon(middleBefore, middleNow, std::min(kMostEdits, middleBefore + middleNow), same, mark);
  return first;
}

void FrameDamage::Find(const DrawList& before, const DrawList& now) {
  rects_.clear();
  std::vector<bool> matchedBefore;
  std::vector<bool> matchedNow;
  unchanged_ = MatchOperations(before, now, matchedBefore, matchedNow);
  for (size_t i = 0; i < before.Size(); ++i) {
    if (!matchedBefore[i]) Add(before[i].bounds);
  }
  for (size_t i = 0; i < now.Size(); ++i) {
    if (!matchedNow[i]) Add(now[i].bounds);
  }
  AddBlendedOnly(now);
  CoverUnclippable(now);
}

// A pixel that some operation of the frame paints opaquely comes out the same however often
// the frame is painted over it; one that only blending operations reach does not. Each
// operation's bounds less the opaque parts of all: what is left is painted again.
void FrameDamage::AddBlendedOnly(const DrawList& now) {
  covers_.Reset(now);
  // Beyond this many pieces an operation's bounds are taken whole.
  constexpr size_t kMostPieces = 16;
  std::vector<IntRect> pieces;
  for (size_t i = 0; i < now.Size(); ++i) {
    // One that paints all it touches opaquely leaves nothing of it to blending.
    if (now[i].opaque.Contains(now[i].bounds)) continue;
    if (!covers_.Uncovered(now[i].bounds, kMostPieces, pieces)) {
      Add(now[i].bounds);
      continue;
    }
    for (const IntRect& piece : pieces) Add(piece);
  }
}

void FrameDamage::CoverUnclippable(const DrawList& now) {
  bool grew = true;
  while (grew) {
    grew = false;
    for (size_t i = 0; i < now.Size(); ++i) {
      const DrawList::Op& op = now[i];
      if (op.clippable || !Touches(op.bounds)) continue;
      const bool inside =
          std::any_of(rects_.begin(), rects_.end(), [&op](const IntRect& rect) { return rect.Contains(op.bounds); });
      if (inside) continue;
      Add(op.bounds);
      grew = true;
    }
  }
}

void FrameDamage::Add(const IntRect& rect) {
  if (rect.Empty()) return;
  IntRect joined = rect;
  bool merged = true;
  while (merged) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      if (!it->Intersects(joined)) continue;
      joined = it->Union(joined);
      rects_.erase(it);
      merged = true;
      break;
    }
  }
  rects_.push_back(joined);
  if (rects_.size() > kMostRects) {
    IntRect all = rects_.front();
    for (const IntRect& each : rects_) all = all.Union(each);
    rects_.assign(1, all);
  }
}

int64_t FrameDamage::Pixels() const {
  int64_t pixels = 0;
  for (const IntRect& rect : rects_) pixels += rect.Area();
  return pixels;
}

bool FrameDamage::Touches(const IntRect& rect) const {
  return std::any_of(rects_.begin(), rects_.end(), [&rect](const IntRect& each) { return each.Intersects(rect); });
}

void FrameDamage::Repaint(const DrawList& now, Image& target) const { RepaintFrom(now, target, nullptr, nullptr); }

bool FrameDamage::Repaint(const DrawList& now, Image& target, FrameUnderlay& underlay,
                          const SurfaceDescription& frame) const {
  return RepaintFrom(now, target, &underlay, &frame);
}

bool FrameDamage::ReachedFromOutside(const DrawList& now, const IntRect& rect) const {
  for (size_t i = 0; i < now.Size(); ++i) {
    const IntRect& bounds = now[i].bounds;
    if (!now[i].clippable && bounds.Intersects(rect) && !rect.Contains(bounds)) return true;
  }
  return false;
}

std::vector<FrameDamage::Area> FrameDamage::SplitByCovers(const DrawList& now) const {
  std::vector<Area> areas;
  std::vector<IntRect> open;
  std::vector<IntRect> rest;
  for (const IntRect& rect : rects_) {
    const size_t first = areas.size();
    open.assign(1, rect);
    for (size_t i = now.Size(); i-- > 0 && !open.empty();) {
      const IntRect& cover = now[i].opaque;
      if (!cover.Intersects(rect)) continue;
      rest.clear();
      for (const IntRect& piece : open) {
        const IntRect hidden = piece.Overlap(cover);
        const bool whole = hidden == piece;
        // A small cover, or one more part than a rectangle may have, is painted over instead.
        const bool split = !hidden.Empty() && hidden.Area() >= kLeastSplitCover &&
                           areas.size() - first + open.size() + 4 <= kMostAreasPerRect;
        if (!whole && !split) {
          rest.push_back(piece);
          continue;
        }
        areas.push_back({hidden, i, true});
        if (!whole) piece.AppendPartsOutside(cover, rest);
      }
      open.swap(rest);
    }
    for (const IntRect& piece : open) areas.push_back({piece, 0, false});
  }
  return areas;
}

bool FrameDamage::RepaintFrom(const DrawList& now, Image& target, FrameUnderlay* underlay,
                              const SurfaceDescription* frame) const {
  // Each area is painted from the last operation that covers it opaquely on: what the
  // operations before that one draw there is painted over anyway (a screen's backdrop under
  // another backdrop, or the far sea under the near one).
  std::vector<Area> areas = SplitByCovers(now);
  const size_t count = areas.size();
  // Where a part kept below a later operation holds an area, it starts from there. Where the
  // area is composed only by this frame's operations below its first changed one (over an
  // opaque cover, or over a part put back), it is kept there for the next frame.
  std::vector<bool> keep(count, false);
  bool putBack = false;
  if (underlay && frame) {
    for (size_t r = 0; r < count; ++r) {
      Area& area = areas[r];
      if (ReachedFromOutside(now, area.rect)) continue;
      const size_t from = underlay->PutBack(area.rect, area.start, *frame);
      const bool restored = from != area.start;
      putBack = putBack || restored;
      area.start = from;
      const bool composed = restored ? area.start <= unchanged_ : area.covered && area.start < unchanged_;
      if (composed && unchanged_ < now.Size() && now.FrameBounds().Contains(area.rect) &&
          !underlay->Holds(area.rect, unchanged_)) {
        keep[r] = true;
      }
    }
  }
  for (size_t i = 0; i < now.Size(); ++i) {
    if (i == unchanged_) {
      for (size_t r = 0; r < count; ++r) {
        if (keep[r]) underlay->Keep(areas[r].rect, i, *frame);
      }
    }
    const DrawList::Op& op = now[i];
    if (!op.clippable) {
      bool shown = false;
      for (size_t r = 0; r < count && !shown; ++r) shown = i >= areas[r].start && areas[r].rect.Intersects(op.bounds);
      if (shown) now.Replay(i, target, op.bounds);
      continue;
    }
    for (const Area& area : areas) {
      if (i >= area.start && area.rect.Intersects(op.bounds)) now.Replay(i, target, area.rect);
    }
  }
  return putBack;
}

}  // namespace Lumo
