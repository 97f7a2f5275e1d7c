#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/ImageLib.h"

namespace Lumo {

class MemoryImage;

// What one image holds in memory, by the forms it keeps its picture in, as the dump lists it.
struct ImageMemoryUse {
  static ImageMemoryUse Of(MemoryImage& image);
  std::int64_t Total() const;

  MemoryImage* image = nullptr;
  int width = 0;
  int height = 0;
  std::string path;
  std::int64_t bits = 0;         // the ARGB pixels
  std::int64_t palettized = 0;   // colour table and indices
  std::int64_t surface = 0;      // a display surface
  std::int64_t texture = 0;      // the 3-D path's textures
  std::int64_t nativeAlpha = 0;  // the copy in the display's format
  std::int64_t alphaRuns = 0;    // run-length masks
  std::int64_t additiveRuns = 0;
  int textureFormat = 0;
  bool isVolatile = false;
  bool forced = false;  // alpha mode forced
  bool hasAlpha = false;
  bool hasTransparency = false;
};

// The developer's dump of the program's images: an HTML page listing every registered image
// by the memory it uses, largest first, with column totals, and for each image a PNG copy and
// a 64 x 64 JPEG thumbnail beside the page.
class ProgramDump {
 public:
  static constexpr int kThumbnailSize = 64;

  // Counts the image; one with a width or height of 0 has no picture to list and is left out.
  void AddImage(MemoryImage& image);
  // The page; the time is the C library's asctime text, which ends in its own line feed.
  std::string PageText(const std::string& timeText) const;
  // Empties the folder and writes the page ("imagelist.html") and the image files into it.
  // The images must still live. Files that cannot be written are left out.
  void Write(const std::string& folder, const std::string& timeText) const;

  // A thumbnail by nearest sampling of width x height ARGB pixels.
  static ImageLib::Image Thumbnail(const std::uint32_t* pixels, int width, int height);

 private:
  // Largest total first; equal totals in the order the images were added.
  std::vector<ImageMemoryUse> Sorted() const;

  std::vector<ImageMemoryUse> images_;
};

}  // namespace Lumo
