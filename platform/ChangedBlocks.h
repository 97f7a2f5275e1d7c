#pragma once

#include <cstdint>
#include <vector>

#include "platform/Window.h"

namespace Platform {

// Finds where a frame differs from the one shown before it, in blocks of a fixed grid, against
// its own copy of what was shown. Comparing a block costs far less than uploading it to the
// screen's driver, and a still frame then uploads nothing.
class ChangedBlocks {
 public:
  static constexpr int kBlockWidth = 64;
  static constexpr int kBlockHeight = 16;

  // For frames of that size; nothing is known to be shown yet.
  void Reset(int width, int height, int bytesPerPixel);

  // Compares the part `within` of the frame (rows `pitch` bytes apart) with what was shown,
  // takes it as shown, and gives the rectangles that changed: the changed blocks clipped to
  // `within`, neighbours on a row of blocks joined, and equal runs on following rows joined.
  // Blocks never shown count as changed. Outside `within` the frame is taken as unchanged.
  const std::vector<WindowRect>& Compare(const uint8_t* pixels, int pitch, const WindowRect& within);
  // The part `within` was shown without being compared: the blocks it touches are no longer
  // known to be shown, so a later compare sends them whatever the copy of them holds. Forgetting
  // costs nothing per pixel, where keeping the copy up to date would copy the part.
  void Forget(const WindowRect& within);

 private:
  bool BlockChanged(const uint8_t* pixels, int pitch, int left, int top, int right, int bottom) const;
  void TakeBlock(const uint8_t* pixels, int pitch, int left, int top, int right, int bottom);
  void AddRun(int left, int top, int right, int bottom, size_t firstOfBand);

  int width_ = 0;
  int height_ = 0;
  int bytesPerPixel_ = 4;
  int blockColumns_ = 0;
  std::vector<uint8_t> shown_;
  std::vector<uint8_t> blockShown_;
  std::vector<WindowRect> changed_;
};

}  // namespace Platform
