/*
 * Moves a whole picture between memory and a PNG file. Both directions ask libpng for the same
 * pixel layout, so ReadPng fills the struct the way WritePng takes it, and both return false on
 * failure.
 */
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Lumo::Testing {

// 0xAARRGGBB pixels as 8-bit RGBA PNG files, through libpng's simplified interface (its
// BGRA byte order is a little-endian 0xAARRGGBB word).
struct PngPicture {
  int width = 0;
  int height = 0;
  // Pixel (x, y) is at y * width + x; writing needs width * height of them.
  std::vector<uint32_t> pixels;
};

inline bool WritePng(const std::string& path, const PngPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_BGRA;
  return png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr) != 0;
}

inline bool ReadPng(const std::string& path, PngPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read, which fills in the file's own format; libpng then converts to
  // this one.
  image.format = PNG_FORMAT_BGRA;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace Lumo::Testing
