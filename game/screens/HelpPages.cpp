/*
 * Reads help pages from an ini file and paints the current one. Load builds one Page per "PageN"
 * section, turning each comma-separated line into a text item or a picture with the page's offset
 * already added. NextPage and PrevPage move the index within the loaded pages, and Paint looks up
 * and formats the texts at each drawing.
 */
#include "game/screens/HelpPages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/base/DataCoordinate.h"
#include "engine/base/FormatText.h"
#include "engine/graphics/Graphics.h"
#include "game/app/LocaleStrings.h"
#include "game/app/ResourceIds.h"
#include "game/app/ResourceSlots.h"
#include "game/app/UserProfiles.h"
#include "game/screens/ScreenServices.h"
#include "lib/IniFile.h"
#include "lib/StrUtils.h"

namespace Lumo {
namespace {

// The fewest pieces a line must have; one further piece is optional, a font for a text and a
// source rectangle for a picture.
constexpr int kTextPieces = 7;
constexpr int kPicturePieces = 3;

// A key's value, empty when the key is missing.
std::string Value(const IniSection& section, const std::string& key) {
  std::string value;
  section.GetString(key, "", value);
  return value;
}

// The font a help line names; only a name of the resource table that is a font counts.
Font* NamedFont(const std::string& name) {
  const int id = ResourceIdFromName(name);
  // Null is a valid outcome: Paint then takes the default font.
  return IsResourceOfKind(id, ResourceKind::kFont) ? ResourceFontFromId(id) : nullptr;
}

// Places, sizes and a page's offsets, so that a place plus its page's offset fits an int.
int Coordinate(const std::string& piece) { return DataCoordinate(std::atoi(piece.c_str())); }

// The pieces are x, y, width, height, text key, hexadecimal colour, justification and perhaps a
// font. The page offset shifts x and y but not the size: "10,20,300,40,..." with DX 5 starts at x
// 15.
bool ReadText(const std::string& line, int dx, int dy, HelpPages_t::TextItem& item) {
  std::vector<std::string> pieces;
  if (SplitTrimmed(line.c_str(), ',', pieces) < kTextPieces) return false;
  item.rect = IntRect(Coordinate(pieces[0]) + dx, Coordinate(pieces[1]) + dy, Coordinate(pieces[2]),
                      Coordinate(pieces[3]));
  item.key = pieces[4];
  // Starts at 0 because sscanf leaves it untouched when the piece is not hexadecimal.
  unsigned packed = 0;
  std::sscanf(pieces[5].c_str(), "%x", &packed);
  item.colour = RgbaColor(static_cast<std::uint32_t>(packed));
  item.justification = std::atoi(pieces[6].c_str());
  item.font = pieces.size() > kTextPieces ? NamedFont(pieces[7]) : nullptr;
  return true;
}

std::unique_ptr<ImageObject> ReadPicture(const std::string& line, int dx, int dy, const EffectHost& effects) {
  std::vector<std::string> pieces;
  if (SplitTrimmed(line.c_str(), ',', pieces) < kPicturePieces) return nullptr;
  auto picture = std::make_unique<ImageObject>(effects);
  picture->x = static_cast<float>(Coordinate(pieces[0]) + dx);
  picture->y = static_cast<float>(Coordinate(pieces[1]) + dy);
  const int id = ResourceIdFromName(pieces[2]);
  // A name that is an image in the resource table wins; anything else is taken as a picture to
  // load by that name.
  if (IsResourceOfKind(id, ResourceKind::kImage)) {
    picture->SetImage(ResourceImageFromId(id));
  } else {
    picture->LoadImage(pieces[2]);
  }
  if (pieces.size() > kPicturePieces) {
    IntRect& part = picture->sourceRect;
    // sscanf writes straight into the fields, so "10;20;30" would leave three of them set. Any
    // count but 4 therefore resets the whole rectangle. Semicolons are used inside because commas
    // already separate the pieces.
    if (std::sscanf(pieces[3].c_str(), "%d;%d;%d;%d", &part.x, &part.y, &part.width, &part.height) != 4) part = {};
  }
  return picture;
}

}  // namespace

void HelpPages_t::Load(const std::string& path) {
  pages_.clear();
  current_ = 0;
  IniFile_t file;
  file.Load(path, true);
  // Keeps a bad count from running away: -3 gives no pages and 500 gives 64.
  const int count = std::clamp(file.Section("Main").GetInt("PagesCount", 0), 0, kMostPages);
  for (int index = 0; index < count; ++index) {
    const IniSection& section = file.Section("Page" + std::to_string(index));
    // A page is added even when its section holds nothing, so page numbers match the section
    // numbers.
    auto page = std::make_unique<Page>();
    page->dx = DataCoordinate(section.GetInt("DX", 0));
    page->dy = DataCoordinate(section.GetInt("DY", 0));
    for (int n = 0;; ++n) {
      const std::string line = Value(section, "Text" + std::to_string(n));
      // The numbering must have no gap: with "Text0" and "Text2" only the first is read. A
      // malformed line is skipped but does not end the run.
      if (line.empty()) break;
      TextItem item;
      if (ReadText(line, page->dx, page->dy, item)) page->texts.push_back(std::move(item));
    }
    for (int n = 0;; ++n) {
      const std::string line = Value(section, "Image" + std::to_string(n));
      if (line.empty()) break;
      if (auto picture = ReadPicture(line, page->dx, page->dy, services_.effects))
        page->pictures.push_back(std::move(picture));
    }
    pages_.push_back(std::move(page));
  }
}

bool HelpPages_t::NextPage() {
  // On the last of three pages 2 + 1 < 3 fails, so the index stays 2 and the result is still true.
  // A caller can't tell from the result that the end was reached.
  if (current_ + 1 < PageCount()) ++current_;
  return current_ < PageCount();
}

bool HelpPages_t::PrevPage() {
  if (current_ > 0) --current_;
  // True on the first page as well, where nothing moves.
  return true;
}

const HelpPages_t::Page* HelpPages_t::PageAt(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)].get() : nullptr;
}

void HelpPages_t::Paint(Graphics& graphics) const {
  const Page* page = PageAt(current_);
  if (!page) return;
  const UserProfile* player = services_.profiles.CurrentUser();
  const std::wstring name = player ? player->name : std::wstring();
  for (const TextItem& item : page->texts) {
    graphics.UseFont(item.font ? item.font : ResourceFontFromId(ResourceId::FONT_DEFAULT));
    graphics.SetPaintColor(item.colour);
    // The looked-up text is itself the format string, with the player's name as its argument;
    // without a player the name is empty.
    const std::wstring text = FormatDataTextW(services_.strings.Lookup(item.key), name);
    graphics.PaintWrappedText(item.rect, text, -1, item.justification, nullptr, -1, nullptr);
  }
  // Drawn after the texts, so a picture covers any text it overlaps.
  for (const auto& picture : page->pictures) picture->Draw(graphics, 255.0f);
}

}  // namespace Lumo
