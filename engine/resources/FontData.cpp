/*
 * Keeps a font's layers, layer names and images together and loads them by running a description
 * file through the inherited parser. The commands add layers and names here and find them again by
 * upper-cased name, while errors go to the host given to LoadFromFile.
 */
#include "engine/resources/FontData.h"

#include <algorithm>
#include <numeric>

#include "engine/base/PathText.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/FontArithmetic.h"
#include "engine/resources/FontHost.h"

namespace Lumo {

namespace {

// Each part of an error message is cut to what the message buffer of the original held.
constexpr size_t kMessagePartLimit = 255;

}  // namespace

FontData::FontData() { std::iota(characterMap_.begin(), characterMap_.end(), 0); }

FontData::~FontData() = default;

bool FontData::LoadFromFile(FontHost* host, const std::string& path) {
  if (initialised_) return false;
  host_ = host;
  // Prefix and path have to be set before the script runs: error messages use the one, and image
  // file names are resolved against the directory of the other.
  errorPrefix_ = "Font Descriptor Error in " + path + "\r\n";
  path_ = path;
  initialised_ = ReadScriptFile(path);
  return true;
}

bool FontData::ReportError(const std::wstring& text) {
  if (!host_) return false;
  std::wstring message = WidenString(errorPrefix_) + text.substr(0, kMessagePartLimit);
  if (!StatementText().empty()) {
    message +=
        L" on Line " + std::to_wstring(StatementLine()) + L":\r\n\r\n" + StatementText().substr(0, kMessagePartLimit);
  }
  host_->ReportFontError(message);
  return false;
}

bool FontData::FindLayer(const DataElement& element, FontLayer*& layer) {
  layer = nullptr;
  if (element.isList) return false;
  const auto found = layerNames_.find(UpperCaseCopyW(static_cast<const SingleDataElementW&>(element).text));
  if (found == layerNames_.end()) return ReportError(L"Undefined Layer");
  layer = found->second;
  return true;
}

FontLayer& FontData::AddLayer() {
  // Layers sit on the heap, so the pointers in layerNames_ survive growth of the vector.
  layers_.push_back(std::make_unique<FontLayer>());
  return *layers_.back();
}

bool FontData::NameLayer(FontLayer& layer, const std::wstring& name) {
  // emplace leaves an existing entry alone, so a taken name keeps its first layer and the result
  // is false.
  return layerNames_.emplace(UpperCaseCopyW(name), &layer).second;
}

MemoryImage* FontData::CachedImage(const std::string& path) {
  const auto found = imageCache_.find(path);
  return found == imageCache_.end() ? nullptr : found->second.get();
}

void FontData::RecomputeHeight(FontLayer& layer) {
  // Goes over all glyphs, since a replaced rectangle may lower the maximum. An image 12 high at
  // offset 3 reaches 15; the result is never below 0.
  long long height = 0;
  for (int page = 0; page < FontLayer::kPageCount; ++page) {
    const FontLayer::GlyphPage* glyphs = layer.Page(page);
    if (!glyphs) continue;
    for (const CharData& glyph : *glyphs) {
      height = std::max(height, static_cast<long long>(glyph.imageRect.height) + glyph.offsetY);
    }
  }
  layer.height = ClampToInt(height);
}

}  // namespace Lumo
