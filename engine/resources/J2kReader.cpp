/*
 * Decodes JPEG 2000 pictures with OpenJPEG into 32-bit pixels. ReadJ2kFile picks the codec from
 * the first bytes, wires the archive file to the library through the read, skip and seek
 * callbacks, checks the header's size and then decodes; ToPixels turns the sample planes into
 * pixels through Sample. The library objects are held by smart pointers with their own deleters,
 * so each early return frees them. Failures end in a null result.
 */
#include <openjpeg.h>

#include <algorithm>
#include <cstring>

#include "engine/resources/ImageLib.h"
#include "lib/files/PakFileRef.h"

namespace Lumo::ImageLib {
namespace {

constexpr unsigned char kJp2Signature[12] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
constexpr unsigned char kCodeStreamStart[4] = {0xFF, 0x4F, 0xFF, 0x51};
// Keeps the shifts and the product with 255 in Sample far inside 64 bits.
constexpr OPJ_UINT32 kMaxPrecision = 16;

struct CodecDeleter {
  void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
  void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageDeleter {
  void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

OPJ_SIZE_T ReadBytes(void* buffer, OPJ_SIZE_T count, void* user) {
  const size_t got = PakFileRead(buffer, 1, count, static_cast<PakFileHandle*>(user));
  // OpenJPEG expects -1, not 0, at the end of the data.
  return got == 0 ? static_cast<OPJ_SIZE_T>(-1) : got;
}

OPJ_BOOL SeekTo(OPJ_OFF_T offset, void* user) {
  auto* file = static_cast<PakFileHandle*>(user);
  // The position is compared too, so an offset that does not fit in a long counts as a failure.
  return PakFileSeek(file, static_cast<long>(offset), SEEK_SET) == 0 && PakFileTell(file) == offset;
}

OPJ_OFF_T SkipBytes(OPJ_OFF_T count, void* user) {
  auto* file = static_cast<PakFileHandle*>(user);
  const long before = PakFileTell(file);
  if (PakFileSeek(file, static_cast<long>(count), SEEK_CUR) != 0) return -1;
  return PakFileTell(file) - before;
}

void Silent(const char*, void*) {}

// The codec for the file's first bytes, or none.
bool DetectCodec(PakFileHandle* file, OPJ_CODEC_FORMAT& format) {
  unsigned char start[12] = {};
  const size_t got = PakFileRead(start, 1, sizeof start, file);
  PakFileSeek(file, 0, SEEK_SET);
  if (got == sizeof start && std::memcmp(start, kJp2Signature, sizeof kJp2Signature) == 0) {
    format = OPJ_CODEC_JP2;
    return true;
  }
  if (got >= sizeof kCodeStreamStart && std::memcmp(start, kCodeStreamStart, sizeof kCodeStreamStart) == 0) {
    format = OPJ_CODEC_J2K;
    return true;
  }
  return false;
}

// A sample scaled to 0..255.
std::uint32_t Sample(const opj_image_comp_t& component, int x, int y) {
  // Planes may be coarser than the picture: with dx 2, column 5 reads sample 2. The limit to w - 1
  // covers a last column that the division puts past the plane.
  const int cx = std::min<int>(x / static_cast<int>(component.dx), static_cast<int>(component.w) - 1);
  const int cy = std::min<int>(y / static_cast<int>(component.dy), static_cast<int>(component.h) - 1);
  std::int64_t value = component.data[static_cast<std::size_t>(cy) * component.w + cx];
  // Moves signed samples up to start at 0: at 8 bits, -128..127 becomes 0..255.
  if (component.sgnd) value += std::int64_t{1} << (component.prec - 1);
  const std::int64_t top = (std::int64_t{1} << component.prec) - 1;
  // At 4 bits top is 15, so a value of 7 becomes 7 * 255 / 15 = 119.
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, top) * 255 / top);
}

std::unique_ptr<Image> ToPixels(const opj_image_t& decoded) {
  const OPJ_UINT32 count = decoded.numcomps;
  // One or two components are grey without or with alpha, three or four are RGB likewise. The
  // colour spaces refused here would need a conversion that ToPixels does not do.
  if (count < 1 || count > 4 || decoded.color_space == OPJ_CLRSPC_SYCC || decoded.color_space == OPJ_CLRSPC_CMYK ||
      decoded.color_space == OPJ_CLRSPC_EYCC) {
    return nullptr;
  }
  for (OPJ_UINT32 i = 0; i < count; ++i) {
    const opj_image_comp_t& component = decoded.comps[i];
    // Sample divides by dx and dy and indexes up to w - 1 and h - 1, so zeros must not reach it.
    if (!component.data || component.w == 0 || component.h == 0 || component.dx == 0 || component.dy == 0 ||
        component.prec < 1 || component.prec > kMaxPrecision) {
      return nullptr;
    }
  }
  std::unique_ptr<Image> image =
      AllocateImage(std::int64_t{decoded.x1} - decoded.x0, std::int64_t{decoded.y1} - decoded.y0);
  if (!image) return nullptr;
  // Read once, so a change of the switch during the loop cannot leave the picture half opaque.
  const bool opaque = ForceJ2kOpaque;
  const opj_image_comp_t* c = decoded.comps;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      std::uint32_t red, green, blue, alpha = 255;
      if (count <= 2) {
        red = green = blue = Sample(c[0], x, y);
        if (count == 2) alpha = Sample(c[1], x, y);
      } else {
        red = Sample(c[0], x, y);
        green = Sample(c[1], x, y);
        blue = Sample(c[2], x, y);
        if (count == 4) alpha = Sample(c[3], x, y);
      }
      if (opaque) alpha = 255;
      image->At(x, y) = alpha << 24 | red << 16 | green << 8 | blue;
    }
  }
  return image;
}

}  // namespace

std::unique_ptr<Image> ReadJ2kFile(const std::string& path) {
  const PakFileRef file = OpenPakFile(path, "rb");
  if (!file) return nullptr;
  OPJ_CODEC_FORMAT format;
  if (!DetectCodec(file.get(), format)) return nullptr;
  PakFileSeek(file.get(), 0, SEEK_END);
  const long length = PakFileTell(file.get());
  PakFileSeek(file.get(), 0, SEEK_SET);

  const std::unique_ptr<opj_stream_t, StreamDeleter> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
  const std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_decompress(format));
  if (!stream || !codec || length <= 0) return nullptr;
  // The null free function leaves the file to the PakFileRef, which was declared first and so
  // outlives the stream.
  opj_stream_set_user_data(stream.get(), file.get(), nullptr);
  opj_stream_set_user_data_length(stream.get(), static_cast<OPJ_UINT64>(length));
  opj_stream_set_read_function(stream.get(), ReadBytes);
  opj_stream_set_skip_function(stream.get(), SkipBytes);
  opj_stream_set_seek_function(stream.get(), SeekTo);
  opj_set_error_handler(codec.get(), Silent, nullptr);
  opj_set_warning_handler(codec.get(), Silent, nullptr);
  opj_set_info_handler(codec.get(), Silent, nullptr);

  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!opj_setup_decoder(codec.get(), &parameters)) return nullptr;
  opj_image_t* header = nullptr;
  const bool headerRead = opj_read_header(stream.get(), codec.get(), &header);
  // Taken over before the result is looked at, so a header from a failed read is freed too.
  const std::unique_ptr<opj_image_t, ImageDeleter> decoded(header);
  // The size is checked before the codec allocates its sample planes.
  if (!headerRead || !decoded || decoded->x1 <= decoded->x0 || decoded->y1 <= decoded->y0 ||
      !SizeAllowed(std::int64_t{decoded->x1} - decoded->x0, std::int64_t{decoded->y1} - decoded->y0) ||
      decoded->numcomps < 1 || decoded->numcomps > 4) {
    return nullptr;
  }
  if (!opj_decode(codec.get(), stream.get(), decoded.get()) || !opj_end_decompress(codec.get(), stream.get())) {
    return nullptr;
  }
  return ToPixels(*decoded);
}

}  // namespace Lumo::ImageLib
