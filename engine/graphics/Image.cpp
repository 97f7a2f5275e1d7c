/*
 * Supplies the shared part of every image: identity, cell grid, ownership of the animation, and
 * default drawing operations. Most of those defaults do nothing, but outlines and row spans are
 * broken down into calls of the virtual FillArea, so a derived class that overrides FillArea gets
 * both without further code.
 */
#include "engine/graphics/Image.h"

#include <atomic>

namespace Lumo {

namespace {

// Images are made on the loading thread too.
uint64_t NextIdentity() {
  // Relaxed order is enough because only the uniqueness of the number matters; no other data is
  // handed between threads through it.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Image::Image() : identity_(NextIdentity()) {}

// A copy holds its own animation, since the unique_ptr has a single owner. Members missing from
// the list take their defaults from the class.
Image::Image(const Image& other)
    : identity_(NextIdentity()),
      width_(other.width_),
      height_(other.height_),
      rows_(other.rows_),
      columns_(other.columns_) {
  if (other.animation_) animation_ = std::make_unique<CellAnimation>(*other.animation_);
}

// Cells count row by row from the top left. In a 100 x 60 image of 2 rows and 5 columns, cell 7 is
// column 2 of row 1: {40, 30, 20, 30}.
IntRect Image::CellRect(int cell) const {
  const int cellWidth = CellWidth();
  const int cellHeight = CellHeight();
  return {cellWidth * (cell % columns_), cellHeight * (cell / columns_), cellWidth, cellHeight};
}

// Both counts must be nonzero, as CellWidth and CellHeight divide by them.
void Image::SetCells(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
}

void Image::CopyCellsAndAnimation(const Image& other) {
  rows_ = other.rows_;
  columns_ = other.columns_;
  animation_ = other.animation_ ? std::make_unique<CellAnimation>(*other.animation_) : nullptr;
}

bool Image::TryFillPolygon3D(const IntPoint*, int, const IntRect&, const RgbaColor&, int, int, int) { return false; }

void Image::FillArea(const IntRect&, const RgbaColor&, int) {}

void Image::OutlineArea(const IntRect& area, const RgbaColor& colour, int mode) {
  const auto [x, y, w, h] = area;
  // The outline covers (w + 1) x (h + 1) pixels: none for a negative size.
  if (w < 0 || h < 0) return;
  FillArea({x, y, w + 1, 1}, colour, mode);
  FillArea({x, y + h, w + 1, 1}, colour, mode);
  // The sides skip the corner rows already filled, so blending does not hit corners twice. For w 4
  // and h 3 the fills are 5 + 5 + 2 + 2 = 14 pixels.
  FillArea({x, y + 1, 1, h - 1}, colour, mode);
  FillArea({x + w, y + 1, 1, h - 1}, colour, mode);
}

void Image::ZeroArea(const IntRect&) {}

void Image::StrokeSegment(double, double, double, double, const RgbaColor&, int) {}

void Image::StrokeSmoothSegment(double, double, double, double, const RgbaColor&, int) {}

// Spans are not merged: pixels shared by two spans are filled twice.
void Image::FillRowSpans(const RowSpan* spans, int count, const RgbaColor& colour, int mode) {
  for (int i = 0; i < count; ++i) FillArea({spans[i].x, spans[i].y, spans[i].width, 1}, colour, mode);
}

void Image::FillCoverageSpans(const RowSpan*, int, const RgbaColor&, int, const uint8_t*, int, int, int) {}

void Image::BlitImage(Image&, int, int, const IntRect&, const RgbaColor&, int) {}

void Image::BlitImageSubpixel(Image&, float, float, const IntRect&, const IntRect&, const RgbaColor&, int) {}

void Image::BlitImageRotated(Image&, float, float, const IntRect&, const IntRect&, const RgbaColor&, int, double, float,
                             float) {}

void Image::BlitImageScaled(Image&, const IntRect&, const IntRect&, const IntRect&, const RgbaColor&, int, bool) {}

void Image::BlitImageMatrix(Image&, float, float, const Matrix3x3&, const IntRect&, const RgbaColor&, int,
                            const IntRect&, bool) {}

void Image::BlitTriangles(Image*, const TexturedVertex*, int, const IntRect&, const RgbaColor&, int, float, float,
                          bool) {}

void Image::BlitImageFlipped(Image&, int, int, const IntRect&, const RgbaColor&, int) {}

void Image::BlitImageScaledFlipped(Image&, const IntRect&, const IntRect&, const IntRect&, const RgbaColor&, int,
                                   bool) {}

// Built on the first call, so it is ready even for callers running during static initialization.
Image& EmptyImage() {
  static Image empty;
  return empty;
}

}  // namespace Lumo
