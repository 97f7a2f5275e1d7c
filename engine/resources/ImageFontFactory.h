#pragma once

#include "engine/resources/ImageFontMaker.h"

namespace Lumo {

class FontHost;

// Makes the manifest's image fonts as `ImageFont`s, their layer images and description errors
// going through the host (the application).
class ImageFontFactory : public ImageFontMaker {
 public:
  explicit ImageFontFactory(FontHost* host) : host_(host) {}

  std::unique_ptr<Font> FromDescription(const std::string& path) override;
  std::unique_ptr<Font> FromWidthFile(MemoryImage& glyphs, const std::string& widthFile) override;
  void ApplyTags(Font& font, const std::vector<std::string>& tags) override;

 private:
  FontHost* host_;
};

}  // namespace Lumo
