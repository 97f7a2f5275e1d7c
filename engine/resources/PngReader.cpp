/*
 * Decodes a PNG from the archive layer into 32-bit pixels, whatever colour type and bit depth the
 * file has. ReadPngFile opens the file and creates the libpng structures, and DecodeRows sets up
 * the conversions and reads the rows straight into the picture. A libpng error, a short read
 * included, jumps back to the setjmp in DecodeRows and ends as a null result.
 */
#include <png.h>

#include <csetjmp>

#include "engine/resources/ImageLib.h"
#include "lib/files/PakFileRef.h"

namespace Lumo::ImageLib {
namespace {

void ReadThroughArchive(png_structp png, png_bytep bytes, png_size_t count) {
  auto* file = static_cast<PakFileHandle*>(png_get_io_ptr(png));
  if (PakFileRead(bytes, 1, count, file) != count) png_error(png, "Read Error");
}

// Errors end the read through the long jump; nothing is printed.
void StopOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

struct PngReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Every row ends up as width × 4 bytes blue, green, red, alpha: a 0xAARRGGBB word on this
// little-endian machine. Only plain locals live between setjmp and the jumps into it.
bool DecodeRows(png_structp png, png_infop info, std::unique_ptr<Image>& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!SizeAllowed(width, height)) return false;

  // Palette, low-depth grey and transparency data are expanded first, 16-bit channels are cut to 8
  // and grey becomes three channels. The filler adds 0xFF only where the picture has no alpha of
  // its own.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The rows are written directly into the picture, so any layout other than 4 bytes per pixel
  // would not fit them.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) return false;

  image = AllocateImage(width, height);
  if (!image) return false;
  // An interlaced file passes over the same rows several times, each pass adding pixels to what
  // the earlier ones left there.
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(&image->At(0, static_cast<int>(y))), nullptr);
    }
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::unique_ptr<Image> ReadPngFile(const std::string& path) {
  const PakFileRef file = OpenPakFile(path, "rb");
  if (!file) return nullptr;
  PngReadStructs structs;
  structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnError, IgnoreWarning);
  if (!structs.png) return nullptr;
  structs.info = png_create_info_struct(structs.png);
  if (!structs.info) return nullptr;
  png_set_read_fn(structs.png, file.get(), ReadThroughArchive);
  std::unique_ptr<Image> image;
  if (!DecodeRows(structs.png, structs.info, image)) return nullptr;
  return image;
}

}  // namespace Lumo::ImageLib
