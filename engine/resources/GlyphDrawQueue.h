#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/graphics/IntRect.h"
#include "engine/graphics/RgbaColor.h"

namespace Lumo {

class Graphics;
class Image;

// One queued glyph of an image-font drawing call.
struct GlyphDrawCommand {
  Image* image = nullptr;
  int x = 0;
  int y = 0;
  IntRect source;
  int drawMode = -1;  // -1: the context's blend mode
  RgbaColor colour;
};

// The glyphs of one drawing call sorted into 256 order buckets, drawn bucket by bucket
// and within a bucket in the order they were queued. The records are kept between calls,
// so queuing allocates only when a text needs more records than any text before it.
class GlyphDrawQueue {
 public:
  static constexpr int kBucketCount = 256;
  // What the queue holds before it ever grows.
  static constexpr size_t kInitialRecords = 4096;

  GlyphDrawQueue();

  void Clear();
  // The bucket is limited to 0..255.
  void Queue(int bucket, const GlyphDrawCommand& command);
  // Each record in the context's colour and, unless its mode is -1, its blend mode; the
  // context's colour and blend mode are restored afterwards.
  void Draw(Graphics& graphics) const;

 private:
  struct Record {
    GlyphDrawCommand command;
    int next;  // index of the next record of the same bucket, or -1
  };

  std::vector<Record> records_;
  std::array<int, kBucketCount> heads_;
  std::array<int, kBucketCount> tails_;
};

}  // namespace Lumo
