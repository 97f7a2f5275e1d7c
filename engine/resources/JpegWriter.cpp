/*
 * Turns a picture into a JPEG held in memory and passes the finished bytes to the atomic file
 * write, so a failed encode leaves the target path alone. SaveAsJpeg checks the picture and
 * installs the error manager, then Encode feeds libjpeg one converted row at a time. A fatal
 * libjpeg error comes back through the setjmp in Encode as false.
 */
#include <cstdlib>
#include <string>

#include "engine/resources/ImageLib.h"
#include "engine/resources/JpegErrors.h"
#include "platform/AtomicFile.h"

namespace Lumo::ImageLib {
namespace {

constexpr int kQuality = 80;

struct Compressor {
  jpeg_compress_struct info{};
  unsigned char* bytes = nullptr;  // libjpeg's memory destination, freed with free()
  unsigned long size = 0;
  ~Compressor() {
    jpeg_destroy_compress(&info);
    std::free(bytes);
  }
};

// Only plain locals live between setjmp and the jumps into it; the row buffer comes from
// libjpeg's own pool.
bool Encode(Compressor& compressor, JpegErrorJump& errors, const Image& image) {
  jpeg_compress_struct& info = compressor.info;
  if (setjmp(errors.jump)) return false;
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &compressor.bytes, &compressor.size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, kQuality, TRUE);
  jpeg_start_compress(&info, TRUE);
  JSAMPARRAY row =
      (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.image_width * 3, 1);
  while (info.next_scanline < info.image_height) {
    const std::uint32_t* in = image.pixels.data() + static_cast<std::size_t>(info.next_scanline) * image.width;
    JSAMPLE* out = row[0];
    // Alpha is dropped: the pixel 0x80102030 is stored as the bytes 0x10, 0x20, 0x30.
    for (int x = 0; x < image.width; ++x) {
      *out++ = static_cast<JSAMPLE>(in[x] >> 16);
      *out++ = static_cast<JSAMPLE>(in[x] >> 8);
      *out++ = static_cast<JSAMPLE>(in[x]);
    }
    jpeg_write_scanlines(&info, row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

bool SaveAsJpeg(const std::string& path, const Image& image) {
  // Encode computes row addresses from width and height alone, so the pixel count must match them
  // exactly.
  if (image.width < 1 || image.height < 1 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return false;
  }
  // Declared before the compressor and so destroyed after it: info.err points into this object
  // while the compressor is torn down.
  JpegErrorJump errors;
  Compressor compressor;
  compressor.info.err = errors.Install();
  if (!Encode(compressor, errors, image)) return false;
  return Platform::WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(compressor.bytes), compressor.size));
}

}  // namespace Lumo::ImageLib
