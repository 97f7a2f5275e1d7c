// The commands of the font description language.
#include <cstdint>

#include "engine/base/NumberText.h"
#include "engine/base/PathText.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/FontArithmetic.h"
#include "engine/resources/FontData.h"
#include "engine/resources/FontHost.h"

namespace Lumo {

namespace {

constexpr const wchar_t* kTypeFailure = L"Invalid Paramater Type";
constexpr const wchar_t* kSizeMismatch = L"List Size Mismatch";

// Not bounds-checked: RunCommand compares the element count with the table before a command runs,
// so each command may read the indexes its row promises.
const DataElement& Param(const ListDataElement& statement, size_t index) { return *statement.items[index]; }

// A name parameter: a word.
bool WordParam(const DataElement& element, std::wstring& word) {
  if (element.isList) return false;
  word = static_cast<const SingleDataElementW&>(element).text;
  return true;
}

// An int parameter: a word that is a number itself (no defined name, no quotes).
bool IntParam(const DataElement& element, int& value) {
  return !element.isList && ParseIntegerW(static_cast<const SingleDataElementW&>(element).text, value);
}

bool SingleCharacter(const std::wstring& text, wchar_t& character) {
  // `A` passes and `AB` does not. Where wchar_t is 16 bits wide, a character beyond that range
  // takes two units and fails on the size.
  if (text.size() != 1 || !IsSixteenBitCharacter(text[0])) return false;
  character = text[0];
  return true;
}

}  // namespace

// One row of the command table. `run` is a member pointer, so RunCommand can call each command on
// its own object.
struct FontData::Command {
  const wchar_t* name;
  size_t count;  // elements, the command word included
  bool (FontData::*run)(const ListDataElement&);
};

// Finds the command by comparing upper-cased names row by row, checks the number of elements and
// calls the row's method. A new command needs a method and a row here; its count includes the
// command word, so `CreateLayer main` has 2.
bool FontData::RunCommand(const ListDataElement& statement) {
  static const Command kCommands[] = {
      {L"Define", 3, &FontData::RunDefine},
      {L"CreateHorzSpanRectList", 4, &FontData::RunCreateHorzSpanRectList},
      {L"SetDefaultPointSize", 2, &FontData::RunSetDefaultPointSize},
      {L"SetCharMap", 3, &FontData::RunSetCharMap},
      {L"CreateLayer", 2, &FontData::RunCreateLayer},
      {L"CreateLayerFrom", 3, &FontData::RunCreateLayerFrom},
      {L"LayerRequireTags", 3, &FontData::RunLayerRequireTags},
      {L"LayerExcludeTags", 3, &FontData::RunLayerExcludeTags},
      {L"LayerPointRange", 4, &FontData::RunLayerPointRange},
      {L"LayerSetPointSize", 3, &FontData::RunLayerSetPointSize},
      {L"LayerSetImage", 3, &FontData::RunLayerSetImage},
      {L"LayerSetDrawMode", 3, &FontData::RunLayerSetDrawMode},
      {L"LayerSetColorMult", 3, &FontData::RunLayerSetColorMult},
      {L"LayerSetColorAdd", 3, &FontData::RunLayerSetColorAdd},
      {L"LayerSetAscent", 3, &FontData::RunLayerSetAscent},
      {L"LayerSetAscentPadding", 3, &FontData::RunLayerSetAscentPadding},
      {L"LayerSetLineSpacingOffset", 3, &FontData::RunLayerSetLineSpacingOffset},
      {L"LayerSetOffset", 3, &FontData::RunLayerSetOffset},
      {L"LayerSetCharWidths", 4, &FontData::RunLayerSetCharWidths},
      {L"LayerSetSpacing", 3, &FontData::RunLayerSetSpacing},
      {L"LayerSetImageMap", 4, &FontData::RunLayerSetImageMap},
      {L"LayerSetCharOffsets", 4, &FontData::RunLayerSetCharOffsets},
      {L"LayerSetKerningPairs", 4, &FontData::RunLayerSetKerningPairs},
      {L"LayerSetBaseOrder", 3, &FontData::RunLayerSetBaseOrder},
      {L"LayerSetCharOrders", 4, &FontData::RunLayerSetCharOrders},
  };
  if (statement.items.empty() || statement.items.front()->isList) return ReportError(L"Missing Command");
  const std::wstring word = UpperCaseCopyW(static_cast<const SingleDataElementW&>(Param(statement, 0)).text);
  for (const Command& command : kCommands) {
    if (word != UpperCaseCopyW(command.name)) continue;
    if (statement.items.size() != command.count) return ReportError(L"Invalid Number of Parameters");
    return (this->*command.run)(statement);
  }
  return ReportError(L"Unknown Command");
}

// Stores a value resolved as of now, so redefining a name used in it later changes nothing here.
// After `Define A (1 2)`, the statement `Define B (A 3)` stores ((1, 2), 3): a defined list goes
// in as one nested item and is not spliced.
bool FontData::RunDefine(const ListDataElement& statement) {
  std::wstring name;
  // A name that looks like a literal could never be reached inside a list, where literals are not
  // looked up.
  if (!WordParam(Param(statement, 1), name) || StartsLiteral(name)) return ReportError(kTypeFailure);
  // The old value goes first, so a value written in terms of the name itself no longer
  // finds it.
  Undefine(name);
  const DataElement& value = Param(statement, 2);
  if (value.isList) {
    auto list = std::make_unique<ListDataElement>();
    if (!DereferenceList(static_cast<const ListDataElement&>(value), *list)) return false;
    Define(name, std::move(list));
  } else if (const DataElement* defined = FindDefine(static_cast<const SingleDataElementW&>(value).text)) {
    Define(name, defined->Clone());
  } else {
    // Stored as written, quotes included; GetStringParam takes them off when the word is used.
    Define(name, value.Clone());
  }
  return true;
}

// Cuts a strip into rectangles side by side and defines their list under the name. With (10 0 100
// 16) and widths (5 7) it stores (10 0 5 16) and (15 0 7 16), since x moves on by each width.
bool FontData::RunCreateHorzSpanRectList(const ListDataElement& statement) {
  std::wstring name;
  std::vector<int> rect;
  std::vector<int> widths;
  if (!WordParam(Param(statement, 1), name) || !GetIntListParam(Param(statement, 2), rect) || rect.size() != 4 ||
      !GetIntListParam(Param(statement, 3), widths)) {
    return ReportError(kTypeFailure);
  }
  auto list = std::make_unique<ListDataElement>();
  // Wraps as the 32-bit sums of the original did.
  uint32_t x = static_cast<uint32_t>(rect[0]);
  for (const int width : widths) {
    auto item = std::make_unique<ListDataElement>();
    for (const int value : {static_cast<int>(x), rect[1], width, rect[3]}) {
      // Numbers are stored as text because an element is a word or a list; starting with a digit
      // or "-", they pass as literals when the list is read.
      item->items.push_back(std::make_unique<SingleDataElementW>(std::to_wstring(value)));
    }
    list->items.push_back(std::move(item));
    x += static_cast<uint32_t>(width);
  }
  Define(name, std::move(list));
  return true;
}

bool FontData::RunSetDefaultPointSize(const ListDataElement& statement) {
  if (!IntParam(Param(statement, 1), defaultPointSize_)) return ReportError(kTypeFailure);
  return true;
}

// Changes entries of the map that MapCharacter reads. ('a') to ('A') sets entry 97 to 65;
// characters not listed keep their entry.
bool FontData::RunSetCharMap(const ListDataElement& statement) {
  std::vector<std::wstring> from;
  std::vector<std::wstring> to;
  if (!GetStringListParam(Param(statement, 1), from) || !GetStringListParam(Param(statement, 2), to)) {
    return ReportError(kTypeFailure);
  }
  if (from.size() != to.size()) return ReportError(kSizeMismatch);
  // A pair that is not two single characters is passed over and the rest are still applied; the
  // failure is reported once, after the loop.
  bool skipped = false;
  for (size_t i = 0; i < from.size(); ++i) {
    wchar_t source = 0;
    wchar_t target = 0;
    if (!SingleCharacter(from[i], source) || !SingleCharacter(to[i], target)) {
      skipped = true;
      continue;
    }
    characterMap_[source & 0xFF] = static_cast<unsigned char>(target & 0xFF);
  }
  return skipped ? ReportError(kTypeFailure) : true;
}

// When the name is taken, it goes on meaning the first layer, and later commands with that name
// change that one.
bool FontData::RunCreateLayer(const ListDataElement& statement) {
  std::wstring name;
  if (!WordParam(Param(statement, 1), name)) return ReportError(kTypeFailure);
  // A second layer of a known name stays in the list, unnamed; loading goes on.
  if (!NameLayer(AddLayer(), name)) ReportError(L"Layer Already Exists");
  return true;
}

bool FontData::RunCreateLayerFrom(const ListDataElement& statement) {
  std::wstring name;
  FontLayer* source = nullptr;
  // An unknown source name gives two messages, one from FindLayer and one from here.
  if (!WordParam(Param(statement, 1), name) || !FindLayer(Param(statement, 2), source)) {
    return ReportError(kTypeFailure);
  }
  layers_.push_back(std::make_unique<FontLayer>(*source));
  if (!NameLayer(*layers_.back(), name)) ReportError(L"Layer Already Exists");
  return true;
}

// Tags are added to those already there, so several commands for one layer add up. A tag that is
// neither quoted nor numeric has to be a defined name, because GetStringListParam looks such words
// up.
bool FontData::RunLayerTags(const ListDataElement& statement, bool required) {
  FontLayer* layer = nullptr;
  std::vector<std::wstring> tags;
  if (!FindLayer(Param(statement, 1), layer) || !GetStringListParam(Param(statement, 2), tags)) {
    return ReportError(kTypeFailure);
  }
  auto& list = required ? layer->requiredTags : layer->excludedTags;
  for (const std::wstring& tag : tags) list.push_back(UpperCaseCopyW(tag));
  return true;
}

bool FontData::RunLayerRequireTags(const ListDataElement& statement) { return RunLayerTags(statement, true); }

bool FontData::RunLayerExcludeTags(const ListDataElement& statement) { return RunLayerTags(statement, false); }

bool FontData::RunLayerPointRange(const ListDataElement& statement) {
  FontLayer* layer = nullptr;
  int minimum = 0;
  int maximum = 0;
  if (!FindLayer(Param(statement, 1), layer) || !IntParam(Param(statement, 2), minimum) ||
      !IntParam(Param(statement, 3), maximum)) {
    return ReportError(kTypeFailure);
  }
  layer->minPointSize = minimum;
  layer->maxPointSize = maximum;
  return true;
}

// The member pointer names the field to write, so six commands share this one check:
// `LayerSetAscent main 12` arrives with &FontLayer::ascent and sets that layer's ascent to 12.
bool FontData::RunLayerInt(const ListDataElement& statement, int FontLayer::*field) {
  FontLayer* layer = nullptr;
  int value = 0;
  if (!FindLayer(Param(statement, 1), layer) || !IntParam(Param(statement, 2), value)) {
    return ReportError(kTypeFailure);
  }
  layer->*field = value;
  return true;
}

bool FontData::RunLayerSetPointSize(const ListDataElement& statement) {
  return RunLayerInt(statement, &FontLayer::pointSize);
}

bool FontData::RunLayerSetAscent(const ListDataElement& statement) {
  return RunLayerInt(statement, &FontLayer::ascent);
}

bool FontData::RunLayerSetAscentPadding(const ListDataElement& statement) {
  return RunLayerInt(statement, &FontLayer::ascentPadding);
}

bool FontData::RunLayerSetLineSpacingOffset(const ListDataElement& statement) {
  return RunLayerInt(statement, &FontLayer::lineSpacingOffset);
}

bool FontData::RunLayerSetSpacing(const ListDataElement& statement) {
  return RunLayerInt(statement, &FontLayer::spacing);
}

bool FontData::RunLayerSetBaseOrder(const ListDataElement& statement) {
  return RunLayerInt(statement, &FontLayer::baseOrder);
}

// Kept apart from RunLayerInt because values other than 0 and 1 are refused.
bool FontData::RunLayerSetDrawMode(const ListDataElement& statement) {
  FontLayer* layer = nullptr;
  int mode = 0;
  if (!FindLayer(Param(statement, 1), layer) || !IntParam(Param(statement, 2), mode) || (mode != 0 && mode != 1)) {
    return ReportError(kTypeFailure);
  }
  layer->drawMode = mode;
  return true;
}

// Multiplies four components by 255 and drops the fraction: 1.0 gives 255, and 0.5 gives 127 from
// 127.5. The flag picks the multiplier or the addend. A list of fewer or more than four values is
// refused.
bool FontData::RunLayerColour(const ListDataElement& statement, bool multiplier) {
  FontLayer* layer = nullptr;
  std::vector<double> values;
  if (!FindLayer(Param(statement, 1), layer) || !GetDoubleListParam(Param(statement, 2), values) ||
      values.size() != 4) {
    return ReportError(kTypeFailure);
  }
  RgbaColor& colour = multiplier ? layer->colourMultiplier : layer->colourAddend;
  colour = RgbaColor(TruncateToInt(values[0] * 255.0), TruncateToInt(values[1] * 255.0),
                     TruncateToInt(values[2] * 255.0), TruncateToInt(values[3] * 255.0));
  return true;
}

bool FontData::RunLayerSetColorMult(const ListDataElement& statement) { return RunLayerColour(statement, true); }

bool FontData::RunLayerSetColorAdd(const ListDataElement& statement) { return RunLayerColour(statement, false); }

bool FontData::RunLayerSetOffset(const ListDataElement& statement) {
  FontLayer* layer = nullptr;
  std::vector<int> offset;
  if (!FindLayer(Param(statement, 1), layer) || !GetIntListParam(Param(statement, 2), offset) || offset.size() != 2) {
    return ReportError(kTypeFailure);
  }
  layer->offsetX = offset[0];
  layer->offsetY = offset[1];
  return true;
}

// Pairs two lists by position and writes one int field of each glyph. ('A' 'B') with (7 8) and
// &CharData::width gives A the width 7 and B the width 8. The lists must be equally long.
bool FontData::RunLayerCharInts(const ListDataElement& statement, int CharData::*field) {
  FontLayer* layer = nullptr;
  std::vector<std::wstring> characters;
  std::vector<int> values;
  if (!FindLayer(Param(statement, 1), layer) || !GetStringListParam(Param(statement, 2), characters) ||
      !GetIntListParam(Param(statement, 3), values)) {
    return ReportError(kTypeFailure);
  }
  if (characters.size() != values.size()) return ReportError(kSizeMismatch);
  bool skipped = false;
  for (size_t i = 0; i < characters.size(); ++i) {
    wchar_t character = 0;
    if (!SingleCharacter(characters[i], character)) {
      skipped = true;
      continue;
    }
    layer->GlyphToStore(character).*field = values[i];
  }
  return skipped ? ReportError(kTypeFailure) : true;
}

bool FontData::RunLayerSetCharWidths(const ListDataElement& statement) {
  return RunLayerCharInts(statement, &CharData::width);
}

bool FontData::RunLayerSetCharOrders(const ListDataElement& statement) {
  return RunLayerCharInts(statement, &CharData::order);
}

// Layers whose file names resolve to the same path share one image, which imageCache_ owns; the
// layer holds a plain pointer.
bool FontData::RunLayerSetImage(const ListDataElement& statement) {
  FontLayer* layer = nullptr;
  std::wstring file;
  if (!FindLayer(Param(statement, 1), layer) || !GetStringParam(Param(statement, 2), file)) {
    return ReportError(kTypeFailure);
  }
  const std::string path = ResolveRelativePath(NarrowString(file), DirectoryPart(path_, false));
  if (MemoryImage* cached = CachedImage(path)) {
    layer->image = cached;
    return true;
  }
  std::unique_ptr<MemoryImage> image = host_ ? host_->LoadFontImage(path) : nullptr;
  if (!image) return ReportError(L"Failed to Load Image");
  // Done once, before the image enters the cache, so a cached image needs no further step.
  image->ReduceToPalette();
  // The address is taken before ownership moves to the cache; the move leaves the object where it
  // is.
  layer->image = image.get();
  imageCache_[path] = std::move(image);
  return true;
}

// Gives each listed character its rectangle in the layer's image. The rectangles may be written
// out or be the name of a list made by CreateHorzSpanRectList.
bool FontData::RunLayerSetImageMap(const ListDataElement& statement) {
  FontLayer* layer = nullptr;
  std::vector<std::wstring> characters;
  ListDataElement rects;
  if (!FindLayer(Param(statement, 1), layer) || !GetStringListParam(Param(statement, 2), characters) ||
      !GetListParam(Param(statement, 3), rects)) {
    return ReportError(kTypeFailure);
  }
  if (characters.size() != rects.items.size()) return ReportError(kSizeMismatch);
  // The bounds test below needs the image's size, so the layer must have its image before this
  // command.
  if (!layer->image) return ReportError(L"Layer image not set");
  // Held as long long so that the sums below cannot overflow an int. In an image 128 wide, x 120
  // with width 8 ends at 128 and passes; width 9 ends at 129 and is refused.
  const long long imageWidth = layer->image->PixelWidth();
  const long long imageHeight = layer->image->PixelHeight();
  bool skipped = false;
  for (size_t i = 0; i < characters.size(); ++i) {
    wchar_t character = 0;
    std::vector<int> rect;
    if (!SingleCharacter(characters[i], character) || !GetIntListParam(*rects.items[i], rect) || rect.size() != 4) {
      skipped = true;
      continue;
    }
    if (rect[0] < 0 || rect[1] < 0 || static_cast<long long>(rect[0]) + rect[2] > imageWidth ||
        static_cast<long long>(rect[1]) + rect[3] > imageHeight) {
      // Unlike a malformed entry, a rectangle outside the image ends the command at once.
      return ReportError(L"Image rectangle out of bounds");
    }
    layer->GlyphToStore(character).imageRect = IntRect(rect[0], rect[1], rect[2], rect[3]);
  }
  // Once after the loop, because the height depends on the glyphs of the whole layer together.
  RecomputeHeight(*layer);
  return skipped ? ReportError(kTypeFailure) : true;
}

// Takes one inner list of two numbers per character: ('A') with ((1 -2)) sets offsetX 1 and
// offsetY -2 for A. An inner list of another length is skipped and makes the command fail at the
// end.
bool FontData::RunLayerSetCharOffsets(const ListDataElement& statement) {
  FontLayer* layer = nullptr;
  std::vector<std::wstring> characters;
  ListDataElement offsets;
  if (!FindLayer(Param(statement, 1), layer) || !GetStringListParam(Param(statement, 2), characters) ||
      !GetListParam(Param(statement, 3), offsets)) {
    return ReportError(kTypeFailure);
  }
  if (characters.size() != offsets.items.size()) return ReportError(kSizeMismatch);
  bool skipped = false;
  for (size_t i = 0; i < characters.size(); ++i) {
    wchar_t character = 0;
    std::vector<int> offset;
    if (!SingleCharacter(characters[i], character) || !GetIntListParam(*offsets.items[i], offset) ||
        offset.size() != 2) {
      skipped = true;
      continue;
    }
    CharData& glyph = layer->GlyphToStore(character);
    glyph.offsetX = offset[0];
    glyph.offsetY = offset[1];
  }
  return skipped ? ReportError(kTypeFailure) : true;
}

// Each pair is one two-character word: ('AV') with (-1) stores -1 at A for a following V.
bool FontData::RunLayerSetKerningPairs(const ListDataElement& statement) {
  FontLayer* layer = nullptr;
  std::vector<std::wstring> pairs;
  std::vector<int> values;
  if (!FindLayer(Param(statement, 1), layer) || !GetStringListParam(Param(statement, 2), pairs) ||
      !GetIntListParam(Param(statement, 3), values)) {
    return ReportError(kTypeFailure);
  }
  if (pairs.size() != values.size()) return ReportError(kSizeMismatch);
  bool skipped = false;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::wstring& pair = pairs[i];
    if (pair.size() != 2 || !IsSixteenBitCharacter(pair[0]) || !IsSixteenBitCharacter(pair[1])) {
      skipped = true;
      continue;
    }
    // Pairs are only stored for glyphs that exist; the first pair without one ends the list.
    if (!layer->HasPageFor(pair[0])) return true;
    // Cut to the low byte and read as signed: -3 becomes 253 and then -3 again, while 200 comes
    // out as -56. Values from -128 to 127 pass unchanged.
    layer->GlyphToStore(pair[0]).SetKerning(pair[1], static_cast<int8_t>(static_cast<uint8_t>(values[i] & 0xFF)));
  }
  return skipped ? ReportError(kTypeFailure) : true;
}

}  // namespace Lumo
