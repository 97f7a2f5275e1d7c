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
  std::vector<IntRect> opaque;
  for (size_t i = 0; i < now.Size(); ++i) {
    if (!now[i].opaque.Empty()) opaque.push_back(now[i].opaque);
  }
  // The largest first: a backdrop under the whole frame answers for nearly everything at once.
  std::sort(opaque.begin(), opaque.end(), [](const IntRect& a, const IntRect& b) {
    return int64_t{a.width} * a.height > int64_t{b.width} * b.height;
  });
  // Beyond this many pieces an operation's bounds are taken whole.
  constexpr size_t kMostPieces = 16;
  std::vector<IntRect> pieces;
  std::vector<IntRect> rest;
  for (size_t i = 0; i < now.Size(); ++i) {
    pieces.assign(1, now[i].bounds);
    for (const IntRect& cover : opaque) {
      rest.clear();
      for (const IntRect& piece : pieces) {
        if (!piece.Intersects(cover)) {
          rest.push_back(piece);
          continue;
        }
        // What of the piece lies above, below, left and right of the cover.
        const int top = std::max(piece.y, cover.y);
        const int bottom = std::min(piece.y + piece.height, cover.y + cover.height);
        if (piece.y < top) rest.push_back({piece.x, piece.y, piece.width, top - piece.y});
        if (bottom < piece.y + piece.height)
          rest.push_back({piece.x, bottom, piece.width, piece.y + piece.height - bottom});
        if (piece.x < cover.x) rest.push_back({piece.x, top, cover.x - piece.x, bottom - top});
        if (cover.x + cover.width < piece.x + piece.width) {
          rest.push_back({cover.x + cover.width, top, piece.x + piece.width - cover.x - cover.width, bottom - top});
        }
      }
      pieces.swap(rest);
      if (pieces.empty() || pieces.size() > kMostPieces) break;
    }
    if (pieces.size() > kMostPieces) {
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
  for (const IntRect& rect : rects_) pixels += int64_t{rect.width} * rect.height;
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

bool FrameDamage::RepaintFrom(const DrawList& now, Image& target, FrameUnderlay* underlay,
                              const SurfaceDescription* frame) const {
  // Each rectangle is painted from the last operation that covers it opaquely on: what the
  // operations before that one draw there is painted over anyway (a screen's backdrop under
  // another backdrop, say).
  const size_t count = rects_.size();
  std::vector<size_t> start(count, 0);
  std::vector<bool> covered(count, false);
  for (size_t i = 0; i < now.Size(); ++i) {
    const IntRect& opaque = now[i].opaque;
    if (opaque.Empty()) continue;
    for (size_t r = 0; r < count; ++r) {
      if (!opaque.Contains(rects_[r])) continue;
      start[r] = i;
      covered[r] = true;
    }
  }
  // Where a part kept below a later operation holds a rectangle, it starts from there. Where
  // the rectangle is composed only by this frame's operations below its first changed one
  // (over an opaque cover, or over a part put back), it is kept there for the next frame.
  std::vector<bool> keep(count, false);
  bool putBack = false;
  if (underlay && frame) {
    for (size_t r = 0; r < count; ++r) {
      if (ReachedFromOutside(now, rects_[r])) continue;
      const size_t from = underlay->PutBack(rects_[r], start[r], *frame);
      const bool restored = from != start[r];
      putBack = putBack || restored;
      start[r] = from;
      const bool composed = restored ? start[r] <= unchanged_ : covered[r] && start[r] < unchanged_;
      if (composed && unchanged_ < now.Size() && now.FrameBounds().Contains(rects_[r]) &&
          !underlay->Holds(rects_[r], unchanged_)) {
        keep[r] = true;
      }
    }
  }
  for (size_t i = 0; i < now.Size(); ++i) {
    if (i == unchanged_) {
      for (size_t r = 0; r < count; ++r) {
        if (keep[r]) underlay->Keep(rects_[r], i, *frame);
      }
    }
    const DrawList::Op& op = now[i];
    if (!op.clippable) {
      bool shown = false;
      for (size_t r = 0; r < count && !shown; ++r) shown = i >= start[r] && rects_[r].Intersects(op.bounds);
      if (shown) now.Replay(i, target, op.bounds);
      continue;
    }
    for (size_t r = 0; r < count; ++r) {
      if (i >= start[r] && rects_[r].Intersects(op.bounds)) now.Replay(i, target, rects_[r]);
    }
  }
  return putBack;
}

}  // namespace Lumo
