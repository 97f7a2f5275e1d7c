/*
 * Encodes a picture as a PNG into a string and then writes that string to the path in one atomic
 * step. SaveAsPng checks the picture and sets up libpng with AppendBytes as its output, and
 * EncodeRows writes the header, the rows and the end. Errors jump back to the setjmp in
 * EncodeRows, so nothing reaches the path unless the encoding finished.
 */
#include <png.h>

#include <csetjmp>

#include "engine/resources/ImageLib.h"
#include "platform/AtomicFile.h"

namespace Lumo::ImageLib {
namespace {

void AppendBytes(png_structp png, png_bytep bytes, png_size_t count) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), count);
}

// The bytes only go into a string, so there is nothing to flush.
void FlushNothing(png_structp) {}
void StopWritingOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWritingWarning(png_structp, png_const_charp) {}

struct PngWriteStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriteStructs() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// 8-bit RGBA, rows taken straight from the pixels in blue, green, red, alpha order.
bool EncodeRows(png_structp png, png_infop info, const Image& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_color_8 significant{};
  significant.red = significant.green = significant.blue = significant.alpha = 8;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_sBIT(png, info, &significant);
  png_write_info(png, info);
  // The pixels lie in memory as blue, green, red, alpha, while PNG stores red first; libpng swaps
  // them as it writes, and the picture itself stays unchanged.
  png_set_bgr(png);
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    png_write_row(png, reinterpret_cast<png_const_bytep>(row));
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool SaveAsPng(const std::string& path, const Image& image) {
  if (image.width < 1 || image.height < 1 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return false;
  }
  std::string bytes;
  {
    // The inner block destroys the libpng structures before the file is written, and the string
    // they append to outlives them.
    PngWriteStructs structs;
    structs.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopWritingOnError, IgnoreWritingWarning);
    if (!structs.png) return false;
    structs.info = png_create_info_struct(structs.png);
    if (!structs.info) return false;
    png_set_write_fn(structs.png, &bytes, AppendBytes, FlushNothing);
    if (!EncodeRows(structs.png, structs.info, image)) return false;
  }
  return Platform::WriteFileAtomically(path, bytes);
}

}  // namespace Lumo::ImageLib
