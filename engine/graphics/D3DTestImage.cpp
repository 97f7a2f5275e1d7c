/*
 * Holds a grid of 32-bit ARGB pixels, fills it with test patterns, and counts how many pixels of
 * an area miss the colour they should have. The counting loops do no bounds checks, so callers
 * must keep their areas inside the size given to Resize.
 */
#include "engine/graphics/D3DTestImage.h"

#include <algorithm>

namespace Lumo {
namespace {

constexpr uint32_t kTestImageWhite = 0xFFFFFFFFu;
constexpr uint32_t kTestImageBlack = 0xFF000000u;
// Colours closer than this (a sum of squared channel differences) count as the same.
constexpr int kTolerance = 768;

// Alpha is ignored. One channel off by 27 gives 729 and passes, while 28 gives 784 and differs; 16
// in all three gives exactly 768 and still passes.
bool Differs(uint32_t a, uint32_t b) {
  int sum = 0;
  for (int shift : {0, 8, 16}) {
    const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    sum += difference * difference;
  }
  return sum > kTolerance;
}

}  // namespace

void D3DTestImage::Resize(int width, int height) {
  // Clearing first makes the later resize zero every pixel instead of keeping old ones.
  pixels_.clear();
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (width > 0 && height > 0) pixels_.resize(static_cast<size_t>(width) * height);
}

void D3DTestImage::Fill(uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

void D3DTestImage::FillColumns() {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x)
      pixels_[static_cast<size_t>(y) * width_ + x] = x % 2 ? kTestImageWhite : kTestImageBlack;
  }
}

bool D3DTestImage::CountMismatches(uint32_t colour, int& count, int width, int height) const {
  count = 0;
  bool uniform = true;
  // Needs at least one pixel: front() on an empty vector is undefined.
  const uint32_t first = pixels_.front();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = pixels_[static_cast<size_t>(y) * width_ + x];
      if (Differs(pixel, colour)) ++count;
      if (pixel != first) uniform = false;
    }
  }
  return uniform;
}

int D3DTestImage::CountClipErrors(int width, int height, int x, int y) const {
  int errors = 0;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const uint32_t expected = column % 2 ? kTestImageWhite : kTestImageBlack;
      if (Differs(pixels_[static_cast<size_t>(y + row) * width_ + x + column], expected)) ++errors;
    }
  }
  return errors;
}

}  // namespace Lumo
