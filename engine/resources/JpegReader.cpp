#include <cstdio>

#include "engine/resources/ImageLib.h"
#include "engine/resources/JpegErrors.h"
#include "lib/files/PakFileRef.h"

namespace Lumo::ImageLib {
namespace {

constexpr std::size_t kSourceBufferSize = 4096;

// libjpeg's source manager over a file of the archive layer: 4096 bytes at a time; a file
// that ends too early gets an end-of-image marker after a warning, as libjpeg's own does.
struct PakSource {
  jpeg_source_mgr manager{};
  PakFileHandle* file = nullptr;
  bool atStart = true;
  JOCTET buffer[kSourceBufferSize];

  static void InitSource(j_decompress_ptr info) { Of(info).atStart = true; }

  static boolean FillInputBuffer(j_decompress_ptr info) {
    PakSource& source = Of(info);
    std::size_t count = PakFileRead(source.buffer, 1, kSourceBufferSize, source.file);
    if (count == 0) {
      if (source.atStart) ERREXIT(info, JERR_INPUT_EMPTY);
      WARNMS(info, JWRN_JPEG_EOF);
      source.buffer[0] = 0xFF;
      source.buffer[1] = JPEG_EOI;
      count = 2;
    }
    source.manager.next_input_byte = source.buffer;
    source.manager.bytes_in_buffer = count;
    source.atStart = false;
    return TRUE;
  }

  static void SkipInputData(j_decompress_ptr info, long count) {
    PakSource& source = Of(info);
    if (count <= 0) return;
    while (count > static_cast<long>(source.manager.bytes_in_buffer)) {
      count -= static_cast<long>(source.manager.bytes_in_buffer);
      FillInputBuffer(info);
    }
    source.manager.next_input_byte += count;
    source.manager.bytes_in_buffer -= static_cast<std::size_t>(count);
  }

  static void TermSource(j_decompress_ptr) {}

  static PakSource& Of(j_decompress_ptr info) { return *reinterpret_cast<PakSource*>(info->src); }

  void Install(j_decompress_ptr info) {
    manager.init_source = InitSource;
    manager.fill_input_buffer = FillInputBuffer;
    manager.skip_input_data = SkipInputData;
    manager.resync_to_restart = jpeg_resync_to_restart;
    manager.term_source = TermSource;
    info->src = &manager;
  }
};

struct Decompressor {
  jpeg_decompress_struct info{};
  ~Decompressor() { jpeg_destroy_decompress(&info); }
};

// Only plain locals live between setjmp and the jumps into it. libjpeg writes each row
// straight into the picture as blue, green, red, 0xFF: a 0xAARRGGBB word on this
// little-endian machine (grey rows come out with three equal channels).
bool Decode(jpeg_decompress_struct& info, JpegErrorJump& errors, PakSource& source, std::unique_ptr<Image>& image) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&info);
  source.Install(&info);
  jpeg_read_header(&info, TRUE);
  if (info.num_components != 1 && info.num_components != 3) return false;
  if (!SizeAllowed(info.image_width, info.image_height)) return false;
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  image = AllocateImage(info.output_width, info.output_height);
  if (!image) return false;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&image->At(0, static_cast<int>(info.output_scanline)));
    if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

std::unique_ptr<Image> ReadJpegFile(const std::string& path) {
  const PakFileRef file = OpenPakFile(path, "rb");
  if (!file) return nullptr;
  JpegErrorJump errors;
  Decompressor decompressor;
  decompressor.info.err = errors.Install();
  PakSource source;
  source.file = file.get();
  std::unique_ptr<Image> image;
  if (!Decode(decompressor.info, errors, source, image)) return nullptr;
  return image;
}

}  // namespace Lumo::ImageLib
