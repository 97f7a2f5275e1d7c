// The drawing record: appending, comparing and drawing again. The parameters of each kind are
// written by DrawRecorder in the order Replay reads them back.
#include "engine/graphics/DrawList.h"

#include <algorithm>

#include "engine/graphics/Image.h"
#include "engine/graphics/IntPoint.h"
#include "engine/graphics/Matrix3x3.h"
#include "engine/graphics/RgbaColor.h"
#include "engine/graphics/TexturedVertex.h"

namespace Lumo {

namespace {

// A hash of the parameter bytes, eight at a time: two operations with different hashes differ,
// and equal ones are compared byte for byte.
uint64_t HashBytes(const uint8_t* bytes, size_t size, uint64_t seed) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  // The size goes into the start value because the tail is padded with zeros: without it, three
  // bytes and the same three followed by a zero byte would hash alike.
  uint64_t hash = seed ^ (size * kMultiplier);
  size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + at, 8);
    hash = (hash ^ word) * kMultiplier;
    // A multiplication carries differences only towards the higher bits; the shift folds them back
    // down so that the low bits depend on the whole word too.
    hash ^= hash >> 29;
  }
  // The last 0 to 7 bytes, filled up with zeros: 20 bytes make two full words and a tail of four.
  // With no bytes left, a zero tail is still mixed in.
  uint64_t tail = 0;
  std::memcpy(&tail, bytes + at, size - at);
  hash = (hash ^ tail) * kMultiplier;
  return hash ^ (hash >> 32);
}

}  // namespace

// Walks through one operation's parameters in the list's store. Nothing marks types or checks the
// end, so the calls must follow the order and types of the writing exactly. It points straight
// into the store, so nothing may be appended to the list while it is in use.
class DrawList::Reader {
 public:
  Reader(const DrawList& list, const Op& op) : at_(list.bytes_.data() + op.offset) {}

  template <typename T>
  T Get() {
    T value;
    // Copied rather than read through a cast pointer, since a value may lie at an address not
    // aligned for its type; T must be trivially copyable.
    std::memcpy(&value, at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }
  // The array stays in the list's store; it is read in place.
  template <typename T>
  const T* GetArray(int& count) {
    count = Get<int>();
    // An empty array takes up its count alone: no padding is skipped, and the next Get starts
    // right behind the count.
    if (count <= 0) return nullptr;
    // Elements are used in place, so the first must be aligned. With an alignment of 4 and an
    // address ending in 6, the remainder is 2 and two bytes are skipped.
    const auto misalignment = reinterpret_cast<uintptr_t>(at_) % alignof(T);
    if (misalignment != 0) at_ += alignof(T) - misalignment;
    const T* values = reinterpret_cast<const T*>(at_);
    at_ += sizeof(T) * static_cast<size_t>(std::max(count, 0));
    return values;
  }

 private:
  const uint8_t* at_;
};

// The comma expression aligns the list first and reads used_ afterwards, so the offset is the
// aligned start. The source's identity and content version are taken now, at recording; size and
// hash stay zero until Finish.
DrawList::Writer::Writer(DrawList& list, Kind kind, Image* source)
    : list_(list),
      op_{kind,
          static_cast<uint32_t>((list.Align(kAlignment), list.used_)),
          0,
          {},
          true,
          {},
          source,
          source ? source->Identity() : 0,
          source ? source->ContentVersion() : 0,
          0} {}

// Completes the operation and only here adds it to the list. The size is whatever was appended
// since the offset, so one writer must finish before the next begins.
void DrawList::Writer::Finish(const IntRect& bounds, bool clippable, const IntRect& opaque) {
  op_.bounds = bounds.Overlap(list_.FrameBounds());
  op_.clippable = clippable;
  op_.opaque = opaque.Overlap(op_.bounds);
  // Nothing would show inside the frame: the parameters are dropped by moving used_ back, and the
  // next operation writes over them.
  if (op_.bounds.Empty()) {
    list_.used_ = op_.offset;
    return;
  }
  op_.size = static_cast<uint32_t>(list_.used_) - op_.offset;
  // The kind fills the top eight bits and the version, cut to 32 bits first so that it cannot
  // spill into the kind, bits 24 to 55. The identity may overlap the version, which is harmless
  // since Same compares both on their own.
  const uint64_t seed = (static_cast<uint64_t>(op_.kind) << 56) ^ op_.sourceIdentity ^
                        (static_cast<uint64_t>(static_cast<uint32_t>(op_.sourceVersion)) << 24);
  op_.hash = HashBytes(list_.bytes_.data() + op_.offset, op_.size, seed);
  list_.ops_.push_back(op_);
}

void DrawList::Reset(int frameWidth, int frameHeight) {
  // Recorded bounds were cut to the old frame size, so the operations cannot outlive it.
  Clear();
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
}

void DrawList::Clear() {
  ops_.clear();
  used_ = 0;
}

DrawList::Writer DrawList::Add(Kind kind, Image* source) { return Writer(*this, kind, source); }

// Bounds, clippable and opaque take no part in the comparison. Both indices must be in range.
bool DrawList::Same(size_t a, const DrawList& other, size_t b) const {
  const Op& mine = ops_[a];
  const Op& theirs = other.ops_[b];
  // The hash comes first to settle most differences cheaply; the sizes must be found equal before
  // memcmp, which reads mine.size bytes from both stores.
  return mine.hash == theirs.hash && mine.kind == theirs.kind && mine.size == theirs.size &&
         mine.sourceIdentity == theirs.sourceIdentity && mine.sourceVersion == theirs.sourceVersion &&
         std::memcmp(bytes_.data() + mine.offset, other.bytes_.data() + theirs.offset, mine.size) == 0;
}

// Draws one operation with its recorded parameters, cut to the area where its kind allows. The
// source is used through its pointer, so it must still exist, and it is drawn with its present
// pixels.
void DrawList::Replay(size_t index, Image& target, const IntRect& area) const {
  const Op& op = ops_[index];
  Reader in(*this, op);
  // What a clip parameter becomes: its part inside the area, for an operation that clips.
  const auto narrowed = [&op, &area](const IntRect& clip) { return op.clippable ? clip.Overlap(area) : clip; };
  switch (op.kind) {
    case Kind::kPolygon3D: {
      // Each parameter is read in a statement of its own, because C++ leaves the order in which
      // call arguments are evaluated open.
      const auto colour = in.Get<RgbaColor>();
      const int mode = in.Get<int>();
      const IntRect clip = in.Get<IntRect>();
      const int dx = in.Get<int>();
      const int dy = in.Get<int>();
      int count = 0;
      const IntPoint* points = in.GetArray<IntPoint>(count);
      target.TryFillPolygon3D(points, count, narrowed(clip), colour, mode, dx, dy);
      return;
    }
    case Kind::kFill: {
      const IntRect fill = in.Get<IntRect>().Overlap(area);
      const auto colour = in.Get<RgbaColor>();
      const int mode = in.Get<int>();
      if (!fill.Empty()) target.FillArea(fill, colour, mode);
      return;
    }
    case Kind::kZero: {
      const IntRect zero = in.Get<IntRect>().Overlap(area);
      if (!zero.Empty()) target.ZeroArea(zero);
      return;
    }
    case Kind::kSegment:
    case Kind::kSmoothSegment: {
      const auto x1 = in.Get<double>();
      const auto y1 = in.Get<double>();
      const auto x2 = in.Get<double>();
      const auto y2 = in.Get<double>();
      const auto colour = in.Get<RgbaColor>();
      const int mode = in.Get<int>();
      // A segment has no clip parameter and the area is not applied: the whole line goes to the
      // target.
      if (op.kind == Kind::kSegment) {
        target.StrokeSegment(x1, y1, x2, y2, colour, mode);
      } else {
        target.StrokeSmoothSegment(x1, y1, x2, y2, colour, mode);
      }
      return;
    }
    case Kind::kCoverageSpans: {
      const auto colour = in.Get<RgbaColor>();
      const int mode = in.Get<int>();
      const int originX = in.Get<int>();
      const int originY = in.Get<int>();
      const int pitch = in.Get<int>();
      int count = 0;
      const RowSpan* spans = in.GetArray<RowSpan>(count);
      int coverageSize = 0;
      const uint8_t* coverage = in.GetArray<uint8_t>(coverageSize);
      std::vector<RowSpan> inside;
      inside.reserve(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i) {
        const RowSpan& span = spans[i];
        if (span.y < area.y || span.y >= area.y + area.height) continue;
        // A span from 5 of width 10 in an area from 8 of width 4 gives left 8 and right 12. Spans
        // are cut while the coverage, its origin and pitch stay as recorded.
        const int left = std::max(span.x, area.x);
        const int right = std::min(span.x + span.width, area.x + area.width);
        if (left < right) inside.push_back({span.y, left, right - left});
      }
      if (!inside.empty()) {
        target.FillCoverageSpans(inside.data(), static_cast<int>(inside.size()), colour, mode, coverage, originX,
                                 originY, pitch);
      }
      return;
    }
    case Kind::kBlit:
    case Kind::kBlitFlipped: {
      const int x = in.Get<int>();
      const int y = in.Get<int>();
      const IntRect part = in.Get<IntRect>();
      const auto colour = in.Get<RgbaColor>();
      const int mode = in.Get<int>();
      const IntRect shown = IntRect(x, y, part.width, part.height).Overlap(area);
      if (shown.Empty()) return;
      // The source moves by as much as the target was cut. A 32 by 32 part from (0, 0) drawn at
      // (10, 20), with an area of 8 by 8 at (16, 24), is read from (6, 4).
      const int top = part.y + shown.y - y;
      // With the same numbers the flipped source starts at 0 + 32 + 10 - 16 - 8 = 18: columns 18
      // to 25, mirrored.
      if (op.kind == Kind::kBlit) {
        target.BlitImage(*op.source, shown.x, shown.y, {part.x + shown.x - x, top, shown.width, shown.height}, colour,
                         mode);
      } else {
        // Cutting the left of the mirrored picture cuts the right of the source.
        target.BlitImageFlipped(*op.source, shown.x, shown.y,
                                {part.x + part.width + x - shown.x - shown.width, top, shown.width, shown.height},
                                colour, mode);
      }
      return;
    }
    case Kind::kBlitSubpixel: {
      const auto x = in.Get<float>();
      const auto y = in.Get<float>();
      const IntRect part = in.Get<IntRect>();
      const IntRect clip = in.Get<IntRect>();
      const auto colour = in.Get<RgbaColor>();
      const int mode = in.Get<int>();
      // Only the clip narrows; position and part stay whole, since cutting them to whole pixels
      // would disturb the fractional placement.
      target.BlitImageSubpixel(*op.source, x, y, part, narrowed(clip), colour, mode);
      return;
    }
    case Kind::kBlitRotated: {
      const auto x = in.Get<float>();
      const auto y = in.Get<float>();
      const IntRect part = in.Get<IntRect>();
      const IntRect clip = in.Get<IntRect>();
      const auto colour = in.Get<RgbaColor>();
      const int mode = in.Get<int>();
      const auto angle = in.Get<double>();
      const auto centreX = in.Get<float>();
      const auto centreY = in.Get<float>();
      target.BlitImageRotated(*op.source, x, y, part, narrowed(clip), colour, mode, angle, centreX, centreY);
      return;
    }
    case Kind::kBlitScaled:
    case Kind::kBlitScaledFlipped: {
      const IntRect destination = in.Get<IntRect>();
      const IntRect part = in.Get<IntRect>();
      const IntRect clip = in.Get<IntRect>();
      const auto colour = in.Get<RgbaColor>();
      const int mode = in.Get<int>();
      const bool fast = in.Get<bool>();
      if (op.kind == Kind::kBlitScaled) {
        // Destination and part are passed uncut because their ratio is the scale; the area acts
        // through the clip alone.
        target.BlitImageScaled(*op.source, destination, part, narrowed(clip), colour, mode, fast);
      } else {
        target.BlitImageScaledFlipped(*op.source, destination, part, narrowed(clip), colour, mode, fast);
      }
      return;
    }
    case Kind::kBlitMatrix: {
      const auto x = in.Get<float>();
      const auto y = in.Get<float>();
      const auto matrix = in.Get<Matrix3x3>();
      const IntRect clip = in.Get<IntRect>();
      const auto colour = in.Get<RgbaColor>();
      const int mode = in.Get<int>();
      // Here the part follows the mode, unlike in the other blits.
      const IntRect part = in.Get<IntRect>();
      const bool bilinear = in.Get<bool>();
      target.BlitImageMatrix(*op.source, x, y, matrix, narrowed(clip), colour, mode, part, bilinear);
      return;
    }
    case Kind::kTriangles: {
      const IntRect clip = in.Get<IntRect>();
      const auto colour = in.Get<RgbaColor>();
      const int mode = in.Get<int>();
      const auto dx = in.Get<float>();
      const auto dy = in.Get<float>();
      const bool bilinear = in.Get<bool>();
      int count = 0;
      const TexturedVertex* vertices = in.GetArray<TexturedVertex>(count);
      // The stored count is of vertices, three to a triangle: 6 give 2. The source is passed as a
      // pointer, not dereferenced as in the blits.
      target.BlitTriangles(op.source, vertices, count / 3, narrowed(clip), colour, mode, dx, dy, bilinear);
      return;
    }
  }
}

}  // namespace Lumo
