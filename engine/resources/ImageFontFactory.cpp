#include "engine/resources/ImageFontFactory.h"

#include "engine/graphics/MemoryImage.h"
#include "engine/resources/FontData.h"
#include "engine/resources/ImageFont.h"

namespace Lumo {
namespace {

// A font whose description or width file did not load is no font for the manifest.
std::unique_ptr<Font> IfLoaded(std::unique_ptr<ImageFont> font) {
  if (!font->Data().Initialised()) return nullptr;
  return font;
}

}  // namespace

std::unique_ptr<Font> ImageFontFactory::FromDescription(const std::string& path) {
  return IfLoaded(std::make_unique<ImageFont>(host_, path));
}

std::unique_ptr<Font> ImageFontFactory::FromWidthFile(MemoryImage& glyphs, const std::string& widthFile) {
  return IfLoaded(std::make_unique<ImageFont>(&glyphs, widthFile));
}

void ImageFontFactory::ApplyTags(Font& font, const std::vector<std::string>& tags) {
  auto* imageFont = dynamic_cast<ImageFont*>(&font);
  if (!imageFont) return;
  for (const std::string& tag : tags) imageFont->InsertTag(tag);
  imageFont->EnsureActiveLayers();
}

}  // namespace Lumo
