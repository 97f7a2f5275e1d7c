#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontgen/GlyphRasterizer.h"

namespace Fontgen {

struct SheetPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Glyph bitmaps packed in the order they are added into rows of a fixed width, one pixel
// apart, as white pixels whose alpha is the coverage.
class GlyphSheet {
 public:
  explicit GlyphSheet(int width) : width_(width) {}

  // Where the bitmap now lies; empty bitmaps take no room.
  SheetPlace Add(const GlyphBitmap& bitmap);
  int Width() const { return width_; }
  int Height() const { return rowTop_ + rowHeight_; }
  // 0xAARRGGBB, row by row.
  std::vector<uint32_t> Pixels() const;
  // Writes the sheet as an 8-bit RGBA PNG file.
  bool WritePng(const std::string& path, std::string& error) const;

 private:
  struct Placed {
    SheetPlace place;
    const GlyphBitmap* bitmap;
  };

  int width_;
  int penX_ = 0;
  int rowTop_ = 0;
  int rowHeight_ = 0;
  std::vector<Placed> placed_;
};

}  // namespace Fontgen
