
/*
 * Reads the XML manifest into records without loading any asset. ReadManifestFile opens the
 * document and finds the root element, ReadManifestGroups walks its groups, and ReadGroupEntries
 * hands each child element to the reader for its kind. Image, sound and font readers first let
 * ReadCommonAttributes register the record and then fill in their own attributes. The parser, the
 * current group and the defaults for path and id are members shared by all these steps, and
 * reading stops at the first bad entry.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/base/PathText.h"
#include "engine/resources/ImageLib.h"
#include "engine/resources/ResourceHost.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceText.h"
#include "platform/CaseBlind.h"

namespace Lumo {
namespace {

using ResourceText::Attribute;
using ResourceText::DecimalOf;
using ResourceText::HasAttribute;
using ResourceText::Narrow;

// Marks a font path that names a system font instead of a file.
constexpr char kSysFontPrefix[] = "!sys:";
// The longest delay of one frame: far beyond what any animation holds a frame for.
constexpr int kMaxFrameDelay = 1000000;

struct AnimationName {
  const char* name;
  int type;
};
constexpr AnimationName kAnimationNames[] = {
    {"none", CellAnimation::kNone},
    {"once", CellAnimation::kOnce},
    {"pingpong", CellAnimation::kPingPong},
    {"loop", CellAnimation::kLoop},
};

// A missing attribute and an empty one both give an empty string, so this suits only attributes
// where the two mean the same.
std::string NarrowAttribute(const XMLToken& element, const wchar_t* name) {
  const std::wstring* value = Attribute(element, name);
  return value ? Narrow(*value) : std::string();
}

}  // namespace

bool ResourceManager::ReadManifestFile(const std::string& path) {
  parser_ = std::make_unique<XMLParser>();
  if (!parser_->OpenDocument(path)) {
    parser_.reset();
    // The parser is dropped first, so RecordError adds no line or file to a text that already
    // names the path.
    return RecordError("Resource file not found: " + path);
  }
  XMLToken token;
  while (!parser_->HasFailed()) {
    if (!parser_->PullElement(token)) {
      // Recorded while the parser still exists, so that the text gets its line and file.
      RecordError(Narrow(parser_->ErrorMessage()));
      parser_.reset();
      return false;
    }
    // Whatever stands before the first start tag is skipped.
    if (token.type != XMLTokenType::StartTag) continue;
    // A wrong root element does not stop the reading, but the recorded error makes the final
    // answer false.
    if (token.value != L"ResourceManifest") RecordError("Expecting ResourceManifest tag");
    break;
  }
  return ReadManifestGroups();
}

bool ResourceManager::ReadManifestGroups() {
  XMLToken token;
  // Without an open parser the loop is skipped, and the answer depends only on an error kept from
  // before.
  while (parser_ && !parser_->HasFailed() && parser_->PullElement(token)) {
    if (token.type == XMLTokenType::StartTag) {
      if (token.value != L"Resources") {
        RecordError("Invalid Section '" + Narrow(token.value) + "'");
        break;
      }
      currentGroup_ = NarrowAttribute(token, L"id");
      if (currentGroup_.empty()) {
        RecordError("No id specified.");
        break;
      }
      // Enters the group even if it turns out to have no elements.
      groups_[currentGroup_];
      if (!ReadGroupEntries()) break;
    } else if (token.type == XMLTokenType::Text) {
      RecordError("Element Not Expected '" + Narrow(token.value) + "'");
      break;
    }
  }
  // Covers a parser failure inside a group as well, where ReadGroupEntries returns false without a
  // text of its own. An error recorded earlier still wins.
  if (parser_ && parser_->HasFailed()) RecordError(Narrow(parser_->ErrorMessage()));
  parser_.reset();
  return !failed_;
}

bool ResourceManager::ReadGroupEntries() {
  XMLToken token;
  while (parser_->PullElement(token)) {
    // This is the end of the group itself, because the end tag of each child element is consumed
    // further down in the same round.
    if (token.type == XMLTokenType::EndTag) return true;
    if (token.type == XMLTokenType::Text) return RecordError("Element Not Expected '" + Narrow(token.value) + "'");
    if (token.type != XMLTokenType::StartTag) continue;

    bool read;
    if (token.value == L"Image") {
      read = ReadImageEntry(token);
    } else if (token.value == L"Sound") {
      read = ReadSoundEntry(token);
    } else if (token.value == L"Font") {
      read = ReadFontEntry(token);
    } else if (token.value == L"SetDefaults") {
      read = ReadDefaultsEntry(token);
    } else {
      return RecordError("Invalid Section '" + Narrow(token.value) + "'");
    }
    if (!read) return false;
    XMLToken end;
    // Entries carry everything in attributes, so the very next token must be the end tag; nested
    // elements or text are refused.
    if (!parser_->PullElement(end)) return false;
    if (end.type != XMLTokenType::EndTag) return RecordError("Unexpected element found.");
  }
  return false;
}

// On failure the new record is deleted with the parameter that owns it. On success the map owns
// it, and the returned pointer is the very object passed in, so callers can cast it back to its
// own type.
BaseRes* ResourceManager::ReadCommonAttributes(const XMLToken& element, std::unique_ptr<BaseRes> record,
                                               ResourceMap& map) {
  const std::wstring* path = Attribute(element, L"path");
  if (!path || path->empty()) {
    RecordError("No path specified.");
    return nullptr;
  }
  record->attributes = element.attributes;
  record->fromProgram = false;
  const std::string written = Narrow(*path);
  // Paths starting with an exclamation mark are special forms and do not get the default folder.
  // Exactly "!program" marks an asset the program supplies itself, which group loading passes
  // over.
  if (written[0] == '!') {
    record->path = written;
    record->fromProgram = written == "!program";
  } else {
    record->path = defaultPath_ + written;
  }
  const std::wstring* id = Attribute(element, L"id");
  // The prefix applies to written and derived ids alike: prefix "IMG_" with id "LOGO" gives
  // "IMG_LOGO". Without an id, the name comes from the file name in the path.
  record->id = idPrefix_ + (id ? Narrow(*id) : FileNamePart(record->path, true));
  record->group = currentGroup_;

  // Ids are unique per map and not per group, so the same id in two groups is an error. The first
  // record stays untouched.
  auto [slot, inserted] = map.try_emplace(record->id);
  if (!inserted) {
    RecordError("Resource already defined.");
    return nullptr;
  }
  slot->second = std::move(record);
  // The group list holds plain pointers in manifest order, which is also the loading order; they
  // stay valid as long as the record remains in the map.
  groups_[currentGroup_].push_back(slot->second.get());
  return slot->second.get();
}

bool ResourceManager::ReadImageEntry(const XMLToken& element) {
  auto* record = static_cast<ImageRes*>(ReadCommonAttributes(element, std::make_unique<ImageRes>(), images_));
  if (!record) return false;
  // Without a host the software rules apply, so "nobits2d" counts and "nobits3d" does not.
  const bool hardware = host_ && host_->HardwareRenderingActive();
  record->palettize = !HasAttribute(element, L"nopal");
  record->preferA4R4G4B4 = HasAttribute(element, L"a4r4g4b4");
  record->preferA8R8G8B8 = HasAttribute(element, L"a8r8g8b8");
  record->minimalSubdivision = HasAttribute(element, L"minsubdivide");
  record->keepAsSurface = HasAttribute(element, L"ddsurface");
  record->discardPixels = HasAttribute(element, L"nobits") || (hardware && HasAttribute(element, L"nobits3d")) ||
                          (!hardware && HasAttribute(element, L"nobits2d"));
  if (const std::wstring* alpha = Attribute(element, L"alphaimage"))
    record->alphaImagePath = defaultPath_ + Narrow(*alpha);
  if (const std::wstring* grid = Attribute(element, L"alphagrid")) record->alphaGridPath = defaultPath_ + Narrow(*grid);
  if (const std::wstring* colour = Attribute(element, L"alphacolor")) {
    unsigned int value = record->alphaColor;
    // The text is hexadecimal, with or without "0x": "FF8000" gives 0xFF8000. If it cannot be
    // read, the record's preset colour remains.
    std::sscanf(Narrow(*colour).c_str(), "%x", &value);
    record->alphaColor = value;
  }
  if (const std::wstring* variant = Attribute(element, L"variant")) record->variant = Narrow(*variant);
  if (const std::wstring* rows = Attribute(element, L"rows")) record->rows = DecimalOf(*rows);
  if (const std::wstring* columns = Attribute(element, L"cols")) record->columns = DecimalOf(*columns);
  // Cell sizes and alpha grids divide by them.
  if (record->rows < 1 || record->columns < 1) return RecordError("Rows and columns must be at least 1.");
  // A picture's cells cannot outnumber the pixels of the largest picture; the animation's
  // frame map is built from them before any picture is read.
  if (int64_t{record->rows} * record->columns > ImageLib::kMaxPixels) {
    // The product is formed in 64 bits because 70000 rows times 70000 columns is 4900000000, more
    // than a 32-bit int holds.
    return RecordError("Rows times columns must be at most " + std::to_string(ImageLib::kMaxPixels) + ".");
  }
  return ReadAnimation(element, *record);
}

// Must run after rows and columns are read and checked, since the tables are built from them.
// Without an "anim" attribute the record keeps its preset animation.
bool ResourceManager::ReadAnimation(const XMLToken& element, ImageRes& record) {
  const std::wstring* type = Attribute(element, L"anim");
  if (!type) return true;
  const std::string name = Narrow(*type);
  const auto known =
      std::find_if(std::begin(kAnimationNames), std::end(kAnimationNames),
                   [&](const AnimationName& entry) { return Platform::SameNoCase(entry.name, name); });
  if (known == std::end(kAnimationNames)) return RecordError("Invalid animation type.");
  CellAnimation& animation = record.animation;
  animation.type = known->type;
  // The delays and the frame map are not even read for this type.
  if (animation.type == CellAnimation::kNone) return true;

  if (const std::wstring* delay = Attribute(element, L"framedelay")) animation.frameDelay = DecimalOf(*delay);
  const std::wstring* begin = Attribute(element, L"begindelay");
  const std::wstring* end = Attribute(element, L"enddelay");
  if (const std::wstring* delays = Attribute(element, L"perframedelay")) {
    animation.frameDelays = ResourceText::DecimalList(*delays);
  }
  if (const std::wstring* map = Attribute(element, L"framemap")) animation.frameMap = ResourceText::DecimalList(*map);
  const int beginDelay = begin ? DecimalOf(*begin) : 0;
  const int endDelay = end ? DecimalOf(*end) : 0;
  const auto tooLong = [](int delay) { return delay > kMaxFrameDelay; };
  // Checked before the tables are built, so that no delay above the limit enters them.
  if (tooLong(animation.frameDelay) || tooLong(beginDelay) || tooLong(endDelay) ||
      std::any_of(animation.frameDelays.begin(), animation.frameDelays.end(), tooLong)) {
    return RecordError("Frame delays must be at most " + std::to_string(kMaxFrameDelay) + ".");
  }
  // The longer side of the sheet gives the number of frames: 1 row of 8 columns has 8, and a sheet
  // of 2 × 3 has 3. The delays and the frame map must be in place before this call.
  animation.BuildTables(std::max(record.rows, record.columns), beginDelay, endDelay);
  return true;
}

bool ResourceManager::ReadSoundEntry(const XMLToken& element) {
  auto* record = static_cast<SoundRes*>(ReadCommonAttributes(element, std::make_unique<SoundRes>(), sounds_));
  if (!record) return false;
  if (const std::wstring* volume = Attribute(element, L"volume")) {
    // Text that is not a number leaves the preset volume, and the same holds for the pan below.
    std::sscanf(Narrow(*volume).c_str(), "%lf", &record->volume);
  }
  if (const std::wstring* pan = Attribute(element, L"pan")) std::sscanf(Narrow(*pan).c_str(), "%d", &record->pan);
  return true;
}

bool ResourceManager::ReadFontEntry(const XMLToken& element) {
  auto* record = static_cast<FontRes*>(ReadCommonAttributes(element, std::make_unique<FontRes>(), fonts_));
  if (!record) return false;
  record->imagePath = NarrowAttribute(element, L"image");
  record->tags = NarrowAttribute(element, L"tags");
  if (record->path.starts_with(kSysFontPrefix)) {
    record->sysFont = true;
    // Cuts the 5 characters of the prefix, the array size of 6 less its terminating zero:
    // "!sys:Sans" becomes "Sans". The id was formed earlier, from the path with the prefix still
    // on it.
    record->path = record->path.substr(sizeof kSysFontPrefix - 1);
    const std::wstring* size = Attribute(element, L"size");
    record->pointSize = size ? DecimalOf(*size) : 0;
    // A missing size counts as 0 and is refused here; the record is already registered by then and
    // stays in the map.
    if (record->pointSize < 1) return RecordError("SysFont needs point size");
    record->bold = HasAttribute(element, L"bold");
    record->italic = HasAttribute(element, L"italic");
    record->underline = HasAttribute(element, L"underline");
  }
  return true;
}

// The defaults affect only the elements that follow and stay in force in later groups until
// another such element changes them. An attribute left out keeps its previous value.
bool ResourceManager::ReadDefaultsEntry(const XMLToken& element) {
  if (const std::wstring* path = Attribute(element, L"path")) {
    // The separator is removed and then added again, so "images" and "images/" both end up as
    // "images/".
    const std::string folder = StripTrailingSeparator(Narrow(*path));
    // An empty value clears the default path rather than rooting every path at "/".
    defaultPath_ = folder.empty() ? std::string() : folder + "/";
  }
  if (const std::wstring* prefix = Attribute(element, L"idprefix")) idPrefix_ = StripTrailingSeparator(Narrow(*prefix));
  return true;
}

}  // namespace Lumo
