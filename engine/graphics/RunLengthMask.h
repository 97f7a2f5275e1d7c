#pragma once

#include <cstdint>
#include <memory>

namespace Lumo {

// A run-length mask: one byte per pixel, row by row. Each row is cut into maximal runs of
// pixels of one class; the byte at a pixel is the number of pixels, capped at 255, from it to
// the end of its run. Runs never cross rows.
template <class ClassOf>
std::unique_ptr<uint8_t[]> BuildRunLengthMask(int width, int height, ClassOf classOf) {
  auto mask = std::make_unique<uint8_t[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    const size_t start = static_cast<size_t>(row) * static_cast<size_t>(width);
    int runLength = 0;
    int nextClass = -1;
    for (size_t i = start + width; i-- > start;) {
      const int pixelClass = classOf(i);
      runLength = pixelClass == nextClass ? runLength + 1 : 1;
      nextClass = pixelClass;
      mask[i] = static_cast<uint8_t>(runLength < 255 ? runLength : 255);
    }
  }
  return mask;
}

}  // namespace Lumo
