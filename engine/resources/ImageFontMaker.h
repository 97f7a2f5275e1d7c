#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Lumo {

class Font;
class MemoryImage;

// Makes the image fonts the manifest names; the image-font module provides it. Without one
// installed, every image font of the manifest fails to load.
class ImageFontMaker {
 public:
  virtual ~ImageFontMaker() = default;

  // A font read from a font description file; null when the description did not load.
  virtual std::unique_ptr<Font> FromDescription(const std::string& path) = 0;
  // A font drawn from a glyph image (kept by the caller for the font's life) and a legacy
  // width file; null when the width file did not load.
  virtual std::unique_ptr<Font> FromWidthFile(MemoryImage& glyphs, const std::string& widthFile) = 0;
  // Adds the tag words to a font this maker made and activates the layers they select.
  virtual void ApplyTags(Font& font, const std::vector<std::string>& tags) = 0;
};

}  // namespace Lumo
