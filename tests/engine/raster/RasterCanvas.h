/*
 * Gives the raster tests a pixel buffer to draw into and fixed-point input to draw with. The
 * canvas derives two or four bytes per pixel from its format code, and Get, Set and Fill all
 * follow that width, so a test handles 16-bit and 32-bit images alike. A test hands Pixels, Pitch
 * and Format to the drawing code and reads the result back through Get.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/raster/RasterTypes.h"
#include "engine/raster/SoftRaster.h"

namespace Lumo::RasterTest {

// A destination image of one format code, allocated at its exact size so that AddressSanitizer
// catches a write past either end.
class RasterCanvas {
 public:
  RasterCanvas(int format, int width, int height, uint32_t fill = 0)
      : format_(format),
        width_(width),
        height_(height),
        bytesPerPixel_(format == kRasterFormatRgb565 || format == kRasterFormatRgb555 ? 2 : 4),
        pixels_(std::malloc(static_cast<size_t>(width) * height * bytesPerPixel_), &std::free) {
    // malloc leaves the memory uninitialised, so the fill is what makes untouched pixels
    // predictable.
    Fill(fill);
  }

  int Format() const { return format_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return width_ * bytesPerPixel_; }
  void* Pixels() { return pixels_.get(); }
  RasterClipRect Whole() const { return {0, 0, width_, height_}; }

  uint32_t Get(int x, int y) const {
    const size_t index = static_cast<size_t>(y) * width_ + x;
    return bytesPerPixel_ == 2 ? static_cast<const uint16_t*>(pixels_.get())[index]
                               : static_cast<const uint32_t*>(pixels_.get())[index];
  }
  void Set(int x, int y, uint32_t value) {
    const size_t index = static_cast<size_t>(y) * width_ + x;
    if (bytesPerPixel_ == 2) {
      // Only the low 16 bits are kept, so the value must already be packed in the canvas's own
      // format.
      static_cast<uint16_t*>(pixels_.get())[index] = static_cast<uint16_t>(value);
    } else {
      static_cast<uint32_t*>(pixels_.get())[index] = value;
    }
  }
  void Fill(uint32_t value) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) Set(x, y, value);
    }
  }

 private:
  int format_;
  int width_;
  int height_;
  int bytesPerPixel_;
  // Must stay declared after bytesPerPixel_: members are initialised in declaration order and the
  // allocation size reads it.
  std::unique_ptr<void, decltype(&std::free)> pixels_;
};

// The destination format of a variant table entry's group.
inline int FormatOfEntry(int entry) {
  constexpr int kFormats[] = {kRasterFormatArgb8888, kRasterFormatXrgb888, kRasterFormatRgb565, kRasterFormatRgb555};
  // Each format owns 32 consecutive entries, so entry 37 gives index 1, Xrgb888. The entry must
  // lie in 0 to 127.
  return kFormats[entry / 32];
}

// A fixed-point vertex from pixels, a packed ARGB colour and texel coordinates.
inline RasterVertex FixedVertex(double x, double y, uint32_t argb = 0, double u = 0, double v = 0) {
  // Everything becomes 16.16 fixed point, truncated toward zero: 1.5 turns into 98304, and an
  // alpha of 0x80 into 0x800000.
  return {static_cast<int32_t>(x * 65536),
          static_cast<int32_t>(y * 65536),
          static_cast<int32_t>((argb >> 24) << 16),
          static_cast<int32_t>(((argb >> 16) & 0xFF) << 16),
          static_cast<int32_t>(((argb >> 8) & 0xFF) << 16),
          static_cast<int32_t>((argb & 0xFF) << 16),
          static_cast<int32_t>(u * 65536),
          static_cast<int32_t>(v * 65536)};
}

inline RasterBounds WholeBounds(const RasterCanvas& canvas) { return {0, 0, canvas.Width(), canvas.Height()}; }

}  // namespace Lumo::RasterTest
