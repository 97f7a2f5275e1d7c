#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The image library: image files read into plain 32-bit pixel arrays, and such arrays
// written back as PNG or JPEG files. Every reader goes through the archive layer, refuses a
// picture larger than MaxPixels before it allocates, and answers null for anything it cannot
// read; nothing here reports errors or knows the display.
namespace Lumo::ImageLib {

// A decoded picture: width × height pixels 0xAARRGGBB, row after row from the top.
class Image {
 public:
  Image() = default;
  // All pixels 0 (transparent black).
  Image(int imageWidth, int imageHeight);
  virtual ~Image() = default;

  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }

  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// The largest picture any reader accepts: 8192 × 8192 pixels (256 MiB). The engine's pictures
// are far smaller, and a lying header must not cost gigabytes.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
// Whether a picture of that size may be decoded: both sides at least 1, at most kMaxPixels.
bool SizeAllowed(std::int64_t width, std::int64_t height);
// A new picture of all 0 pixels; null when the size is not allowed or memory runs out.
std::unique_ptr<Image> AllocateImage(std::int64_t width, std::int64_t height);

// ReadImageFile looks for alpha companion files ("_" + file name) when asked to.
extern std::atomic<bool> AutoAlphaLookup;
// The colour of a picture made from an alpha companion alone (its alpha comes from the
// companion); the resource manager sets it for the length of one load.
extern std::atomic<std::uint32_t> AlphaComposeColor;
constexpr std::uint32_t kDefaultAlphaComposeColor = 0x00FFFFFF;
// JPEG 2000 pixels are made opaque.
extern std::atomic<bool> ForceJ2kOpaque;

// Reads the picture by its extension (".tga", ".jpg", ".png", ".gif", ".j2k", ".jp2", any
// letter case), or tries each in that order with the base name when the path has none.
// With lookForAlpha, a companion "_name" (else "name_") gives the alpha channel from its
// low (blue) byte when it has the same size, or the whole picture when the main file is
// missing. Null when nothing could be read.
std::unique_ptr<Image> ReadImageFile(const std::string& path, bool lookForAlpha);

// Uncompressed 32-bit TGA with a top-left origin only; a file cut short leaves the rest 0.
std::unique_ptr<Image> ReadTgaFile(const std::string& path);
// Baseline or progressive JPEG with one or three components; always opaque.
std::unique_ptr<Image> ReadJpegFile(const std::string& path);
// Any PNG, reduced to 8 bits per channel and de-interlaced.
std::unique_ptr<Image> ReadPngFile(const std::string& path);
// The first image of a GIF file; a pixel not decoded is 0, the transparent index gives 0,
// an index beyond the colour table opaque black.
std::unique_ptr<Image> ReadGifFile(const std::string& path);
// JPEG 2000, as a code stream or in a JP2 box file.
std::unique_ptr<Image> ReadJ2kFile(const std::string& path);

// Written whole or not at all: a failed write leaves the old file. False on any failure.
// PNG keeps the alpha channel; JPEG drops it (quality 80, baseline).
bool SaveAsPng(const std::string& path, const Image& image);
bool SaveAsJpeg(const std::string& path, const Image& image);

}  // namespace Lumo::ImageLib
