/*
 * Collects glyph draws into numbered buckets and paints them in ascending bucket order, first
 * queued first within a bucket. Drawing keeps the records, so Clear must run before unrelated
 * glyphs are queued.
 */
#include "engine/resources/GlyphDrawQueue.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"

namespace Lumo {

GlyphDrawQueue::GlyphDrawQueue() {
  records_.reserve(kInitialRecords);
  Clear();
}

void GlyphDrawQueue::Clear() {
  records_.clear();
  heads_.fill(-1);
  tails_.fill(-1);
}

void GlyphDrawQueue::Queue(int bucket, const GlyphDrawCommand& command) {
  bucket = std::clamp(bucket, 0, kBucketCount - 1);
  const int index = static_cast<int>(records_.size());
  // Records link by index rather than by pointer, so the chains survive the vector's reallocation.
  records_.push_back({command, -1});
  if (tails_[bucket] < 0) {
    heads_[bucket] = index;
  } else {
    records_[tails_[bucket]].next = index;
  }
  tails_[bucket] = index;
}

void GlyphDrawQueue::Draw(Graphics& graphics) const {
  const RgbaColor savedColour = graphics.colour;
  for (int bucket = 0; bucket < kBucketCount; ++bucket) {
    for (int index = heads_[bucket]; index >= 0; index = records_[index].next) {
      const GlyphDrawCommand& command = records_[index].command;
      // Restored after every command, so one with mode -1 gets the context's own mode, not its
      // predecessor's.
      const int savedMode = graphics.blendMode;
      if (command.drawMode != -1) graphics.blendMode = command.drawMode;
      graphics.colour = command.colour;
      if (command.image) graphics.PaintImagePart(*command.image, command.x, command.y, command.source);
      graphics.blendMode = savedMode;
    }
  }
  graphics.colour = savedColour;
}

}  // namespace Lumo
