/*
 * Finds an image file's reader by extension and joins the picture with an optional alpha
 * companion. ReadImageFile splits off the file name, has ReadMainImage go through the kReaders
 * table, then calls itself for the companion names with the lookup turned off, so the recursion
 * ends after one level. The atomic switches at the top are shared by the whole process and read
 * while loading. Failure shows only as a null pointer.
 */
#include <algorithm>
#include <cctype>
#include <new>

#include "engine/resources/ImageLib.h"
#include "platform/CaseBlind.h"

namespace Lumo::ImageLib {

std::atomic<bool> AutoAlphaLookup{true};
std::atomic<std::uint32_t> AlphaComposeColor{kDefaultAlphaComposeColor};
std::atomic<bool> ForceJ2kOpaque{true};

namespace {

struct FormatReader {
  const char* extension;
  std::unique_ptr<Image> (*read)(const std::string& path);
};

constexpr FormatReader kReaders[] = {
    {".tga", ReadTgaFile}, {".jpg", ReadJpegFile}, {".png", ReadPngFile},
    {".gif", ReadGifFile}, {".j2k", ReadJ2kFile},  {".jp2", ReadJ2kFile},
};

std::unique_ptr<Image> ReadMainImage(const std::string& path, std::size_t nameStart) {
  const std::size_t dot = path.rfind('.');
  // A dot in a folder name is no extension: for "art.v2/title" the dot at 3 lies before nameStart
  // 7, so the readers are tried in turn.
  const bool hasExtension = dot != std::string::npos && dot >= nameStart;
  const std::string extension = hasExtension ? path.substr(dot) : std::string();
  const std::string base = hasExtension ? path.substr(0, dot) : path;
  for (const FormatReader& reader : kReaders) {
    if (!extension.empty() && !Platform::SameNoCase(extension, reader.extension)) continue;
    if (auto image = reader.read(base + reader.extension)) return image;
  }
  return nullptr;
}

}  // namespace

Image::Image(int imageWidth, int imageHeight)
    : width(imageWidth), height(imageHeight), pixels(static_cast<std::size_t>(imageWidth) * imageHeight, 0) {}

bool SizeAllowed(std::int64_t width, std::int64_t height) {
  // Both sides are bounded before the product, which so stays within 2^52 and cannot overflow.
  return width >= 1 && height >= 1 && width <= kMaxPixels && height <= kMaxPixels && width * height <= kMaxPixels;
}

std::unique_ptr<Image> AllocateImage(std::int64_t width, std::int64_t height) {
  if (!SizeAllowed(width, height)) return nullptr;
  try {
    return std::make_unique<Image>(static_cast<int>(width), static_cast<int>(height));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<Image> ReadImageFile(const std::string& path, bool lookForAlpha) {
  if (!AutoAlphaLookup) lookForAlpha = false;
  const std::size_t separator = path.find_last_of("\\/");
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  std::unique_ptr<Image> image = ReadMainImage(path, nameStart);
  if (!lookForAlpha) return image;

  std::unique_ptr<Image> companion = ReadImageFile(path.substr(0, nameStart) + "_" + path.substr(nameStart), false);
  if (!companion) companion = ReadImageFile(path + "_", false);
  if (!companion) return image;

  if (!image) {
    const std::uint32_t colour = AlphaComposeColor;
    // The low byte becomes alpha: 0xFF336680 with colour 0x00FFFFFF gives 0x80FFFFFF.
    for (std::uint32_t& pixel : companion->pixels) pixel = (pixel << 24) | colour;
    return companion;
  }
  // A companion of another size is ignored, and the picture keeps its own alpha.
  if (image->width == companion->width && image->height == companion->height) {
    for (std::size_t i = 0; i < image->pixels.size(); ++i) {
      image->pixels[i] = (image->pixels[i] & 0x00FFFFFF) | (companion->pixels[i] << 24);
    }
  }
  return image;
}

}  // namespace Lumo::ImageLib
