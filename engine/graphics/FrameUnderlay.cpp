/*
 * Copies rectangles of a locked frame into memory and back, row by row, so that a repaint can
 * start above operations already drawn. Each stored part carries the number of the operation it
 * was kept below, which decides both how long it lives and which part is chosen. A frame's
 * unchanged count first prunes the list, then lookups pick the latest part containing an area, and
 * storing a new area displaces what it overlaps.
 */
#include "engine/graphics/FrameUnderlay.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/DDImage.h"

namespace Lumo {

namespace {

// Gives 0 for a depth that is not whole bytes, such as 15 bits, and PutBack and Keep then copy
// nothing.
size_t BytesPerPixel(const SurfaceDescription& frame) {
  return frame.bitsPerPixel % 8 == 0 ? static_cast<size_t>(frame.bitsPerPixel / 8) : 0;
}

uint8_t* FrameRow(const SurfaceDescription& frame, const IntRect& area, int row) {
  return frame.pixels + static_cast<ptrdiff_t>(area.y + row) * frame.pitch +
         static_cast<ptrdiff_t>(area.x) * static_cast<ptrdiff_t>(BytesPerPixel(frame));
}

}  // namespace

void FrameUnderlay::KeepOnlyBelow(size_t count) {
  // A part kept below 5 was composed by operations 0 to 4, so it survives a count of 5 and goes at
  // 4.
  std::erase_if(parts_, [count](const Part& part) { return part.below > count; });
}

const FrameUnderlay::Part* FrameUnderlay::Holding(const IntRect& area, size_t atLeast) const {
  const Part* best = nullptr;
  for (const Part& part : parts_) {
    if (part.below < atLeast || !part.area.Contains(area)) continue;
    if (!best || part.below > best->below) best = &part;
  }
  return best;
}

bool FrameUnderlay::Holds(const IntRect& area, size_t below) const {
  const Part* part = Holding(area, below);
  return part && part->below == below;
}

size_t FrameUnderlay::PutBack(const IntRect& area, size_t from, const SurfaceDescription& frame) const {
  // Asking for at least from + 1 means that a part found here lets the caller skip at least one
  // operation.
  const Part* part = Holding(area, from + 1);
  const size_t pixelBytes = BytesPerPixel(frame);
  if (!part || !frame.pixels || pixelBytes == 0) return from;
  const size_t partPitch = static_cast<size_t>(part->area.width) * pixelBytes;
  const size_t rowBytes = static_cast<size_t>(area.width) * pixelBytes;
  // A part at x 100 and an area at x 110 with 4 bytes per pixel start 40 bytes into each stored
  // row.
  const size_t left = static_cast<size_t>(area.x - part->area.x) * pixelBytes;
  for (int row = 0; row < area.height; ++row) {
    const size_t partRow = static_cast<size_t>(area.y - part->area.y + row);
    std::memcpy(FrameRow(frame, area, row), part->pixels.data() + partRow * partPitch + left, rowBytes);
  }
  return part->below;
}

void FrameUnderlay::Keep(const IntRect& area, size_t below, const SurfaceDescription& frame) {
  const size_t pixelBytes = BytesPerPixel(frame);
  if (area.Empty() || !frame.pixels || pixelBytes == 0) return;
  if (int64_t{area.width} * area.height > kMostPartPixels) return;
  // Dropping the overlapped parts first may free a place, so that the oldest part, at the front,
  // goes only when the list is still full.
  std::erase_if(parts_, [&area](const Part& part) { return part.area.Intersects(area); });
  if (parts_.size() >= kMostParts) parts_.erase(parts_.begin());
  Part& part = parts_.emplace_back();
  part.area = area;
  part.below = below;
  const size_t rowBytes = static_cast<size_t>(area.width) * pixelBytes;
  part.pixels.resize(rowBytes * static_cast<size_t>(area.height));
  for (int row = 0; row < area.height; ++row) {
    std::memcpy(part.pixels.data() + static_cast<size_t>(row) * rowBytes, FrameRow(frame, area, row), rowBytes);
  }
}

}  // namespace Lumo
