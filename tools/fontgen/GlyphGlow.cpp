/*
 * Makes a halo by copying a glyph's coverage into the middle of a larger bitmap and blurring it
 * there. BoxBlur works on single lines, so Glow calls it once for the rows and once for the
 * columns in each of two passes.
 */
#include "tools/fontgen/GlyphGlow.h"

#include <algorithm>

namespace Fontgen {

namespace {

// One pass of a box blur of width 2 * reach + 1 along rows (step 1) or columns (step
// width), over `count` lines of `length` values.
void BoxBlur(std::vector<int>& values, int length, int count, int step, int lineStep, int reach) {
  // Results go back into values at once, so the sums must read from this untouched copy.
  std::vector<int> line(length);
  const int window = 2 * reach + 1;
  for (int l = 0; l < count; ++l) {
    for (int i = 0; i < length; ++i) line[i] = values[l * lineStep + i * step];
    int sum = 0;
    for (int i = -reach; i <= reach; ++i) sum += (i >= 0 && i < length) ? line[i] : 0;
    for (int i = 0; i < length; ++i) {
      values[l * lineStep + i * step] = sum / window;
      const int leaving = i - reach;
      const int entering = i + reach + 1;
      if (leaving >= 0) sum -= line[leaving];
      if (entering < length) sum += line[entering];
    }
  }
}

}  // namespace

GlyphBitmap Glow(const GlyphBitmap& glyph, int radius) {
  GlyphBitmap glow;
  if (glyph.width == 0 || glyph.rows == 0 || radius <= 0) return glow;
  glow.width = glyph.width + 2 * radius;
  glow.rows = glyph.rows + 2 * radius;
  glow.left = glyph.left - radius;
  // The top is measured upwards from the baseline, so growing the bitmap adds to it while the left
  // side moves back.
  glow.top = glyph.top + radius;
  std::vector<int> values(static_cast<size_t>(glow.width) * glow.rows, 0);
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      values[static_cast<size_t>(y + radius) * glow.width + x + radius] = glyph.coverage[y * glyph.width + x];
    }
  }
  // Two passes each spread by reach: radius 4 gives reach 2 and a spread of 4, just the margin
  // added.
  const int reach = std::max(1, radius / 2);
  for (int pass = 0; pass < 2; ++pass) {
    BoxBlur(values, glow.width, glow.rows, 1, glow.width, reach);
    // For columns, length and count change places, and so do the two steps.
    BoxBlur(values, glow.rows, glow.width, glow.width, 1, reach);
  }
  glow.coverage.resize(values.size());
  std::transform(values.begin(), values.end(), glow.coverage.begin(),
                 [](int value) { return static_cast<uint8_t>(std::min(255, value)); });
  return glow;
}

}  // namespace Fontgen
