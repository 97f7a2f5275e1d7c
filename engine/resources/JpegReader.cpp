#include <cstdio>

#include "engine/resources/ImageLib.h"
#include "engine/resources/JpegErrors.h"
#include "engine/resources/PakFileRef.h"

namespace Lumo::ImageLib {
namespace {

constexpr std::size_t kSourceBufferSize = 4096;

// libjpeg's source manager over a file of the archive layer: 4096 bytes at a time; a file
// that ends too early gets an end-of-image marker after a warning, as libjpeg's own does.
struct PakSource {
  jpeg_source_mgr manager{};
  Platform::PakFileHandle* file = nullptr;
  bool atStart = true;
  JOCTET buffer[kSourceBufferSize];

  static void InitSource(j_decompress_ptr info) { Of(info).atStart = true; }

  static boolean FillInputBuffer(j_decompress_ptr info) {
    PakSource& source = Of(info);
    std::size_t count = Platform::PakFileRead(source.buffer, 1, kSourceBufferSize, source.file);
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

// Only plain locals live between setjmp and the jumps into it; the row buffer comes from
// libjpeg's own pool, freed with the decompressor.
bool Decode(jpeg_decompress_struct& info, JpegErrorJump& errors, PakSource& source, std::unique_ptr<Image>& image) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&info);
  source.Install(&info);
  jpeg_read_header(&info, TRUE);
  if (!SizeAllowed(info.image_width, info.image_height)) return false;
  jpeg_start_decompress(&info);
  const int components = info.output_components;
  if (components != 1 && components != 3) return false;
  image = AllocateImage(info.output_width, info.output_height);
  if (!image) return false;
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * static_cast<JDIMENSION>(components), 1);
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    if (jpeg_read_scanlines(&info, row, 1) != 1) return false;
    std::uint32_t* out = &image->At(0, y);
    const JSAMPLE* in = row[0];
    if (components == 1) {
      for (int x = 0; x < image->width; ++x) out[x] = 0xFF000000u + in[x] * 0x010101u;
    } else {
      for (int x = 0; x < image->width; ++x, in += 3) {
        out[x] = 0xFF000000u | static_cast<std::uint32_t>(in[0]) << 16 | in[1] << 8 | in[2];
      }
    }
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
