/*
 * Packs glyph bitmaps into rows and writes them as one PNG. Add only fixes a place and keeps a
 * pointer; Pixels reads the coverage later, so the bitmaps must stay alive and unmoved until the
 * sheet is written.
 */
#include "tools/fontgen/GlyphSheet.h"

#include <png.h>

#include <algorithm>

namespace Fontgen {

namespace {

constexpr int kGap = 1;
constexpr uint32_t kWhite = 0x00FFFFFF;

}  // namespace

SheetPlace GlyphSheet::Add(const GlyphBitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.rows <= 0) return {};
  // In a sheet 512 wide, a bitmap of 20 still fits at 492 but at 493 starts a new row. The first
  // bitmap of a row is not tested, so none may be wider than the sheet.
  if (penX_ > 0 && penX_ + bitmap.width > width_) {
    rowTop_ += rowHeight_ + kGap;
    rowHeight_ = 0;
    penX_ = 0;
  }
  const SheetPlace place{penX_, rowTop_, bitmap.width, bitmap.rows};
  penX_ += bitmap.width + kGap;
  rowHeight_ = std::max(rowHeight_, bitmap.rows);
  placed_.push_back({place, &bitmap});
  return place;
}

std::vector<uint32_t> GlyphSheet::Pixels() const {
  // A PNG cannot have zero rows, so an empty sheet gets one transparent row.
  const int height = std::max(Height(), 1);
  std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height, kWhite);
  for (const Placed& placed : placed_) {
    const GlyphBitmap& bitmap = *placed.bitmap;
    for (int row = 0; row < bitmap.rows; ++row) {
      for (int column = 0; column < bitmap.width; ++column) {
        const uint32_t alpha = bitmap.coverage[static_cast<size_t>(row) * bitmap.width + column];
        // Coverage 128 becomes 0x80FFFFFF.
        pixels[static_cast<size_t>(placed.place.y + row) * width_ + placed.place.x + column] = alpha << 24 | kWhite;
      }
    }
  }
  return pixels;
}

bool GlyphSheet::WritePng(const std::string& path, std::string& error) const {
  const std::vector<uint32_t> pixels = Pixels();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  // Taken from the pixel count so that it includes the extra row of an empty sheet.
  image.height = static_cast<png_uint_32>(pixels.size() / static_cast<size_t>(width_));
  // A little-endian 0xAARRGGBB word is B, G, R, A in memory.
  image.format = PNG_FORMAT_BGRA;
  if (png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) == 0) {
    error = "cannot write " + path + ": " + image.message;
    return false;
  }
  return true;
}

}  // namespace Fontgen
