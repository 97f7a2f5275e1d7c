#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/MemoryImage.h"

namespace Lumo::Testing {

// A stand-alone memory image (no registry) holding the given pixels row by row.
inline std::unique_ptr<MemoryImage> ImageOf(int width, int height, const std::vector<uint32_t>& pixels) {
  auto image = std::make_unique<MemoryImage>(nullptr);
  image->LoadPixels(pixels.data(), width, height, true);
  return image;
}

inline std::unique_ptr<MemoryImage> FilledImage(int width, int height, uint32_t pixel) {
  return ImageOf(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, pixel));
}

inline uint32_t PixelAt(MemoryImage& image, int x, int y) {
  return image.AccessPixels()[static_cast<size_t>(y) * image.PixelWidth() + x];
}

inline std::vector<uint32_t> PixelsOf(MemoryImage& image) {
  const uint32_t* pixels = image.AccessPixels();
  return {pixels, pixels + image.PixelCount()};
}

// One source pixel drawn onto one destination pixel, and the pixel expected.
struct OnePixelCase {
  const char* name;
  uint32_t source;
  uint32_t destination;
  RgbaColor colour;
  int mode;
  uint32_t expected;
};

inline std::vector<uint32_t> RowOf(MemoryImage& image, int y) {
  const uint32_t* row = image.AccessPixels() + static_cast<size_t>(y) * image.PixelWidth();
  return {row, row + image.PixelWidth()};
}

}  // namespace Lumo::Testing
