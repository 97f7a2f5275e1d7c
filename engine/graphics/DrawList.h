#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/graphics/IntRect.h"

namespace Lumo {

class Image;

// A frame's drawing as the operations a drawing context asked of the frame image, in order,
// each with its parameters, the picture it draws from and the part of the frame it can touch.
// Two frames' lists tell where the frames differ without painting either, and a list paints
// any part of its frame again: every operation clipped to that part draws there exactly what
// it drew in the whole. DrawRecorder fills a list; FrameDamage compares two.
//
// The pictures are named by their identity and content version, so a list compares with one
// whose pictures are gone; it paints only while the pictures it was recorded from live.
class DrawList {
 public:
  // One for each drawing operation of an image.
  enum class Kind : uint8_t {
    kPolygon3D,
    kFill,
    kZero,
    kSegment,
    kSmoothSegment,
    kCoverageSpans,
    kBlit,
    kBlitSubpixel,
    kBlitRotated,
    kBlitScaled,
    kBlitMatrix,
    kTriangles,
    kBlitFlipped,
    kBlitScaledFlipped,
  };

  struct Op {
    Kind kind;
    // Its parameters: bytes of the list's store.
    uint32_t offset;
    uint32_t size;
    // The part of the frame it can touch; never larger than the frame.
    IntRect bounds;
    // Whether, clipped to a rectangle, it draws there exactly what it draws whole. The others
    // (lines, and drawing that samples between pixels from where its clip begins) are drawn
    // whole, inside a damage that covers all they touch.
    bool clippable;
    // The part of its bounds it paints whatever lay there before (an opaque fill or picture):
    // drawing the frame again over itself leaves those pixels as they are.
    IntRect opaque;
    // The picture drawn from (null for fills and lines), who it is and what it held.
    Image* source;
    uint64_t sourceIdentity;
    int sourceVersion;
    uint64_t hash;
  };

  // Writes one operation's parameters; Finish appends it.
  class Writer {
   public:
    template <typename T>
    Writer& Put(const T& value) {
      static_assert(std::is_trivially_copyable_v<T>);
      std::memcpy(list_.Extend(sizeof(T)), &value, sizeof(T));
      return *this;
    }
    // The array is read in place: it starts at its type's alignment.
    template <typename T>
    Writer& PutArray(const T* values, int count) {
      static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= kAlignment);
      Put(count);
      if (count <= 0) return *this;
      list_.Align(alignof(T));
      const size_t size = sizeof(T) * static_cast<size_t>(count);
      std::memcpy(list_.Extend(size), values, size);
      return *this;
    }
    // Nothing is appended for an operation that touches no pixel of the frame.
    void Finish(const IntRect& bounds, bool clippable, const IntRect& opaque = {});

   private:
    friend class DrawList;
    Writer(DrawList& list, Kind kind, Image* source);
    DrawList& list_;
    Op op_;
  };

  // A frame of that size; the list starts empty.
  void Reset(int frameWidth, int frameHeight);
  void Clear();
  Writer Add(Kind kind, Image* source);

  size_t Size() const { return ops_.size(); }
  bool Empty() const { return ops_.empty(); }
  const Op& operator[](size_t index) const { return ops_[index]; }
  IntRect FrameBounds() const { return {0, 0, frameWidth_, frameHeight_}; }

  // Whether operation a of this list and operation b of the other draw the same.
  bool Same(size_t a, const DrawList& other, size_t b) const;
  // Draws the operation onto the target again, clipped to the area; one that is not clippable
  // is drawn whole, and the caller's area then covers its bounds.
  void Replay(size_t index, Image& target, const IntRect& area) const;

 private:
  class Reader;
  // Operations start at this alignment of the store, so that their arrays lie alike in any list.
  static constexpr size_t kAlignment = 8;
  // Pads the store with zeros to a multiple of the alignment.
  void Align(size_t alignment) {
    const size_t padding = (alignment - used_ % alignment) % alignment;
    if (padding > 0) std::memset(Extend(padding), 0, padding);
  }
  // The next `count` bytes of the store, taken into the list. A frame's list is written again
  // every frame: the store keeps its size, and only growing it costs more than a copy.
  uint8_t* Extend(size_t count) {
    if (used_ + count > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), used_ + count));
    uint8_t* const at = bytes_.data() + used_;
    used_ += count;
    return at;
  }

  std::vector<Op> ops_;
  // The parameters: the first used_ bytes of the store.
  std::vector<uint8_t> bytes_;
  size_t used_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
};

}  // namespace Lumo
