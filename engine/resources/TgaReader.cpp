/*
 * Reads a 32-bit TGA image through the pak file layer into a newly allocated image. The header is
 * read field by field and checked before any pixel memory is allocated. A file that cannot be
 * opened, a short header, another pixel layout or a failed allocation gives null, whereas missing
 * pixel data still gives an image.
 */
#include "engine/resources/ImageLib.h"
#include "lib/files/PakFileRef.h"

namespace Lumo::ImageLib {
namespace {

constexpr int kHeaderPixelDepth = 32;
// 0x20 says the first row is the top one, which lets rows be stored in file order; the low bits
// give 8 bits of alpha.
constexpr int kTopLeftWithEightAlphaBits = 0x28;

struct TgaHeader {
  std::uint8_t idLength = 0;
  std::uint8_t colourMapType = 0;
  std::uint8_t imageType = 0;
  std::uint16_t colourMapStart = 0;
  std::uint16_t colourMapLength = 0;
  std::uint8_t colourMapEntrySize = 0;
  std::uint16_t originX = 0;
  std::uint16_t originY = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t pixelDepth = 0;
  std::uint8_t descriptor = 0;
};

bool ReadField(PakFileHandle* file, std::uint8_t& value) {
  return PakFileRead(&value, 1, 1, file) == 1;
}

// Assembles the value low byte first whatever the machine's byte order: 0x80, 0x02 is 640.
bool ReadField(PakFileHandle* file, std::uint16_t& value) {
  std::uint8_t bytes[2];
  if (PakFileRead(bytes, 1, 2, file) != 2) return false;
  value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
  return true;
}

// The order of the calls is the layout of the 18-byte header, and && stops at the first failed
// read. Reading the struct in one go would trip over its padding.
bool ReadHeader(PakFileHandle* file, TgaHeader& header) {
  return ReadField(file, header.idLength) && ReadField(file, header.colourMapType) &&
         ReadField(file, header.imageType) && ReadField(file, header.colourMapStart) &&
         ReadField(file, header.colourMapLength) && ReadField(file, header.colourMapEntrySize) &&
         ReadField(file, header.originX) && ReadField(file, header.originY) && ReadField(file, header.width) &&
         ReadField(file, header.height) && ReadField(file, header.pixelDepth) && ReadField(file, header.descriptor);
}

}  // namespace

std::unique_ptr<Image> ReadTgaFile(const std::string& path) {
  const PakFileRef file = OpenPakFile(path, "rb");
  if (!file) return nullptr;
  TgaHeader header;
  if (!ReadHeader(file.get(), header) || header.pixelDepth != kHeaderPixelDepth ||
      header.descriptor != kTopLeftWithEightAlphaBits) {
    return nullptr;
  }
  std::unique_ptr<Image> image = AllocateImage(header.width, header.height);
  if (!image) return nullptr;
  // Row by row: a file that ends early leaves the remaining pixels transparent black.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(header.width) * 4);
  for (int y = 0; y < header.height; ++y) {
    // With items of 4 bytes the result counts whole pixels, so a pixel cut off at the end of the
    // file is not used.
    const std::size_t got = PakFileRead(row.data(), 4, header.width, file.get());
    for (std::size_t x = 0; x < got; ++x) {
      const std::uint8_t* bgra = &row[x * 4];
      // Bytes 10 20 30 FF in hexadecimal become FF302010. Alpha is widened to unsigned first,
      // since shifting it as an int would reach the sign bit.
      image->At(static_cast<int>(x), y) =
          static_cast<std::uint32_t>(bgra[3]) << 24 | bgra[2] << 16 | bgra[1] << 8 | bgra[0];
    }
    if (got < header.width) break;
  }
  return image;
}

}  // namespace Lumo::ImageLib
