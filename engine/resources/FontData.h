#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/DescParserW.h"
#include "engine/resources/FontLayer.h"

namespace Lumo {

class FontHost;
class Image;
class MemoryImage;

// The loaded content of an image font: a character map, a default point size and an
// ordered list of named layers, read from a font description file or from a glyph strip
// and its legacy width file. It is loaded once and only read afterwards; image fonts
// share it.
//
// The description commands (names compare without regard to ASCII case):
//   Define name value                       CreateHorzSpanRectList name (x y w h) (widths)
//   SetDefaultPointSize n                   SetCharMap (from) (to)
//   CreateLayer name                        CreateLayerFrom name layer
//   LayerRequireTags layer (tags)           LayerExcludeTags layer (tags)
//   LayerPointRange layer min max           LayerSetPointSize layer n
//   LayerSetImage layer file                LayerSetDrawMode layer 0|1
//   LayerSetColorMult layer (r g b a)       LayerSetColorAdd layer (r g b a)
//   LayerSetAscent layer n                  LayerSetAscentPadding layer n
//   LayerSetLineSpacingOffset layer n       LayerSetOffset layer (x y)
//   LayerSetCharWidths layer (chars) (widths)
//   LayerSetSpacing layer n                 LayerSetImageMap layer (chars) (rects)
//   LayerSetCharOffsets layer (chars) (offsets)
//   LayerSetKerningPairs layer (pairs) (values)
//   LayerSetBaseOrder layer n               LayerSetCharOrders layer (chars) (orders)
//
// Every error goes to the host as "Font Descriptor Error in <path>\r\n<text>", followed by
// " on Line <n>:\r\n\r\n<statement>" while a statement runs. The first failing statement
// stops the file and leaves the font data uninitialised.
class FontData : public DescParserW {
 public:
  FontData();
  ~FontData() override;

  // Reads a description file. False, doing nothing, when already initialised; otherwise
  // true whether or not the description loaded: Initialised() tells.
  bool LoadFromFile(FontHost* host, const std::string& path);
  // One layer from a glyph strip (which the caller keeps) and its width file: the space's
  // advance and the ascent, then pairs of a character and its width in the order the
  // glyphs stand in the strip. False when already initialised or the file cannot be read.
  bool LoadLegacyFont(Image* image, const std::string& widthFilePath);

  // The layer a word names ("Undefined Layer" when none); false for a list.
  bool FindLayer(const DataElement& element, FontLayer*& layer);
  bool ReportError(const std::wstring& text) override;
  bool RunCommand(const ListDataElement& statement) override;

  bool Initialised() const { return initialised_; }
  int DefaultPointSize() const { return defaultPointSize_; }
  // A character below 256 through the character map; others as they are.
  wchar_t MapCharacter(wchar_t character) const {
    return character >= 0 && character < 256 ? static_cast<wchar_t>(characterMap_[character]) : character;
  }
  const std::vector<std::unique_ptr<FontLayer>>& Layers() const { return layers_; }
  const std::string& Path() const { return path_; }

 private:
  struct Command;

  FontLayer& AddLayer();
  bool NameLayer(FontLayer& layer, const std::wstring& name);
  MemoryImage* CachedImage(const std::string& path);
  void RecomputeHeight(FontLayer& layer);
  void LoadWidthFile(FontLayer& layer, Image* image, const std::string& text);

  // The commands; each gets the whole statement (item 0 is the command word).
  bool RunDefine(const ListDataElement& statement);
  bool RunCreateHorzSpanRectList(const ListDataElement& statement);
  bool RunSetDefaultPointSize(const ListDataElement& statement);
  bool RunSetCharMap(const ListDataElement& statement);
  bool RunCreateLayer(const ListDataElement& statement);
  bool RunCreateLayerFrom(const ListDataElement& statement);
  bool RunLayerRequireTags(const ListDataElement& statement);
  bool RunLayerExcludeTags(const ListDataElement& statement);
  bool RunLayerPointRange(const ListDataElement& statement);
  bool RunLayerSetPointSize(const ListDataElement& statement);
  bool RunLayerSetImage(const ListDataElement& statement);
  bool RunLayerSetDrawMode(const ListDataElement& statement);
  bool RunLayerSetColorMult(const ListDataElement& statement);
  bool RunLayerSetColorAdd(const ListDataElement& statement);
  bool RunLayerSetAscent(const ListDataElement& statement);
  bool RunLayerSetAscentPadding(const ListDataElement& statement);
  bool RunLayerSetLineSpacingOffset(const ListDataElement& statement);
  bool RunLayerSetOffset(const ListDataElement& statement);
  bool RunLayerSetCharWidths(const ListDataElement& statement);
  bool RunLayerSetSpacing(const ListDataElement& statement);
  bool RunLayerSetImageMap(const ListDataElement& statement);
  bool RunLayerSetCharOffsets(const ListDataElement& statement);
  bool RunLayerSetKerningPairs(const ListDataElement& statement);
  bool RunLayerSetBaseOrder(const ListDataElement& statement);
  bool RunLayerSetCharOrders(const ListDataElement& statement);

  // The shapes several commands share.
  bool RunLayerTags(const ListDataElement& statement, bool required);
  bool RunLayerColour(const ListDataElement& statement, bool multiplier);
  bool RunLayerInt(const ListDataElement& statement, int FontLayer::*field);
  bool RunLayerCharInts(const ListDataElement& statement, int CharData::*field);

  bool initialised_ = false;
  FontHost* host_ = nullptr;
  int defaultPointSize_ = 0;
  std::array<unsigned char, 256> characterMap_;
  std::map<std::string, std::unique_ptr<MemoryImage>> imageCache_;
  std::vector<std::unique_ptr<FontLayer>> layers_;
  std::map<std::wstring, FontLayer*> layerNames_;
  std::string path_;
  std::string errorPrefix_;
};

}  // namespace Lumo
