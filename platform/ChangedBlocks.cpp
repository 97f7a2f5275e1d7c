/*
 * Narrows a frame to the rectangles worth uploading. Reset sizes a copy of the shown frame and a
 * flag per block; Compare then walks the grid band by band, copies each differing block and
 * gathers neighbours into runs, which AddRun merges downwards. Forget only clears flags, which
 * makes the next Compare report those blocks without looking at the copy. Reset must come first,
 * and the list Compare returns is overwritten by the next call.
 */
#include "platform/ChangedBlocks.h"

#include <algorithm>
#include <cstring>

namespace Platform {

void ChangedBlocks::Reset(int width, int height, int bytesPerPixel) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  bytesPerPixel_ = bytesPerPixel;
  // Rounds up so that a partial block at the edge counts: a width of 100 gives (100 + 63) / 64 = 2
  // columns.
  blockColumns_ = (width_ + kBlockWidth - 1) / kBlockWidth;
  const int blockRows = (height_ + kBlockHeight - 1) / kBlockHeight;
  shown_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel_, 0);
  blockShown_.assign(static_cast<size_t>(blockColumns_) * blockRows, 0);
  changed_.clear();
}

const std::vector<WindowRect>& ChangedBlocks::Compare(const uint8_t* pixels, int pitch, const WindowRect& within) {
  changed_.clear();
  const int left = std::max(within.x, 0);
  const int top = std::max(within.y, 0);
  const int right = std::min(within.x + within.width, width_);
  const int bottom = std::min(within.y + within.height, height_);
  if (left >= right || top >= bottom) return changed_;

  // Bands start on the grid, not at the part's top: a top of 20 starts at band 16, and rowTop then
  // clips it back to 20.
  for (int bandTop = top - top % kBlockHeight; bandTop < bottom; bandTop += kBlockHeight) {
    const int rowTop = std::max(bandTop, top);
    const int rowBottom = std::min(bandTop + kBlockHeight, bottom);
    // Rectangles before this index come from earlier bands, and only those may grow down.
    const size_t firstOfBand = changed_.size();
    int runLeft = -1;
    int runRight = -1;
    for (int blockLeft = left - left % kBlockWidth; blockLeft < right; blockLeft += kBlockWidth) {
      const int columnLeft = std::max(blockLeft, left);
      const int columnRight = std::min(blockLeft + kBlockWidth, right);
      uint8_t& everShown =
          blockShown_[static_cast<size_t>(bandTop / kBlockHeight) * blockColumns_ + blockLeft / kBlockWidth];
      // The flag is tested first because the copy says nothing reliable about a block not known to
      // be shown.
      if (everShown && !BlockChanged(pixels, pitch, columnLeft, rowTop, columnRight, rowBottom)) continue;
      TakeBlock(pixels, pitch, columnLeft, rowTop, columnRight, rowBottom);
      // Only a whole block is known to be shown; a part leaves the rest of it unknown.
      const bool wholeBlock = columnLeft == blockLeft && rowTop == bandTop &&
                              columnRight == std::min(blockLeft + kBlockWidth, width_) &&
                              rowBottom == std::min(bandTop + kBlockHeight, height_);
      if (wholeBlock) everShown = 1;
      // An unchanged block leaves a gap that ends the run: changes at columns 0, 64 and 192 give
      // the runs 0 to 128 and 192 to 256.
      if (runRight == columnLeft) {
        runRight = columnRight;
        continue;
      }
      if (runLeft >= 0) AddRun(runLeft, rowTop, runRight, rowBottom, firstOfBand);
      runLeft = columnLeft;
      runRight = columnRight;
    }
    if (runLeft >= 0) AddRun(runLeft, rowTop, runRight, rowBottom, firstOfBand);
  }
  return changed_;
}

void ChangedBlocks::Forget(const WindowRect& within) {
  const int left = std::max(within.x, 0);
  const int top = std::max(within.y, 0);
  const int right = std::min(within.x + within.width, width_);
  const int bottom = std::min(within.y + within.height, height_);
  if (left >= right || top >= bottom) return;
  for (int band = top / kBlockHeight; band <= (bottom - 1) / kBlockHeight; ++band) {
    uint8_t* row = blockShown_.data() + static_cast<size_t>(band) * blockColumns_;
    // right is exclusive, so its last column is right - 1; a part ending at 64 clears block 0 and
    // not block 1.
    std::fill(row + left / kBlockWidth, row + (right - 1) / kBlockWidth + 1, uint8_t{0});
  }
}

bool ChangedBlocks::BlockChanged(const uint8_t* pixels, int pitch, int left, int top, int right, int bottom) const {
  const size_t bytes = static_cast<size_t>(right - left) * bytesPerPixel_;
  const size_t shownPitch = static_cast<size_t>(width_) * bytesPerPixel_;
  for (int y = top; y < bottom; ++y) {
    // Signed arithmetic lets the pitch be negative, for frames stored bottom row first.
    const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch + static_cast<ptrdiff_t>(left) * bytesPerPixel_;
    const uint8_t* shownRow = shown_.data() + y * shownPitch + static_cast<size_t>(left) * bytesPerPixel_;
    if (std::memcmp(row, shownRow, bytes) != 0) return true;
  }
  return false;
}

void ChangedBlocks::TakeBlock(const uint8_t* pixels, int pitch, int left, int top, int right, int bottom) {
  const size_t bytes = static_cast<size_t>(right - left) * bytesPerPixel_;
  const size_t shownPitch = static_cast<size_t>(width_) * bytesPerPixel_;
  for (int y = top; y < bottom; ++y) {
    const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch + static_cast<ptrdiff_t>(left) * bytesPerPixel_;
    std::memcpy(shown_.data() + y * shownPitch + static_cast<size_t>(left) * bytesPerPixel_, row, bytes);
  }
}

void ChangedBlocks::AddRun(int left, int top, int right, int bottom, size_t firstOfBand) {
  // The same run on the band above grows down instead of standing as a rectangle of its own.
  for (size_t i = 0; i < firstOfBand; ++i) {
    WindowRect& above = changed_[i];
    // Left edge and width must both agree and the rectangles must touch: {0, 0, 128, 16} followed
    // by the run 0 to 128 on rows 16 to 32 becomes {0, 0, 128, 32}.
    if (above.x == left && above.width == right - left && above.y + above.height == top) {
      above.height = bottom - above.y;
      return;
    }
  }
  changed_.push_back({left, top, right - left, bottom - top});
}

}  // namespace Platform
