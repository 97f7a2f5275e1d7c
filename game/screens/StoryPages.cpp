#include "game/screens/StoryPages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/DataCoordinate.h"
#include "engine/graphics/Graphics.h"
#include "game/app/LocaleStrings.h"
#include "game/app/ResourceIds.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/HistoryListener.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/TipWidget.h"
#include "lib/IniFile.h"
#include "lib/StrUtils.h"

namespace Lumo {
namespace {

// x, y, width, height, key, colour, spare int; or rectangle index, key, colour, spare int.
constexpr std::size_t kFreeTextPieces = 7;
constexpr std::size_t kRectTextPieces = 4;
constexpr std::size_t kStoryPicturePieces = 3;
constexpr int kBubbleInsetX = 70;
constexpr int kBubbleInsetY = 90;
// The bubble's frame is drawn this far above and left of the place it was given.
constexpr int kBubbleFrameShift = 30;

std::vector<std::string> Pieces(const IniSection& section, const std::string& key) {
  std::string value;
  section.GetString(key, "", value);
  std::vector<std::string> pieces;
  SplitTrimmed(value.c_str(), ',', pieces);
  return pieces;
}

int Number(const std::string& piece) { return std::atoi(piece.c_str()); }

// Places and sizes, so that a bubble's size fits an int.
int StoryCoordinate(const std::string& piece) { return DataCoordinate(Number(piece)); }

// An item types and holds for at most an hour of updates each, so its whole time fits an int.
constexpr int kLongestItemPart = 360000;

int Updates(const std::string& piece) { return std::clamp(Number(piece), 0, kLongestItemPart); }

RgbaColor Colour(const std::string& piece) {
  unsigned packed = 0;
  std::sscanf(piece.c_str(), "%x", &packed);
  return RgbaColor(static_cast<std::uint32_t>(packed));
}

// Only a name of the resource table that is a font counts.
Font* StoryFont(const std::string& name) {
  const int id = ResourceIdFromName(name);
  return IsResourceOfKind(id, ResourceKind::kFont) ? ResourceFontFromId(id) : nullptr;
}

// The pieces after the spare int, each optional: duration, hold, bubble kind, font.
void ReadTimes(const std::vector<std::string>& pieces, std::size_t first, StoryPages_t::TextItem& item) {
  if (pieces.size() > first) item.duration = Updates(pieces[first]);
  if (pieces.size() > first + 1) item.hold = Updates(pieces[first + 1]);
  if (pieces.size() > first + 2) item.bubbleKind = Number(pieces[first + 2]);
  if (pieces.size() > first + 3) item.font = StoryFont(pieces[first + 3]);
}

// False for a line too short or naming a rectangle the list lacks: the line is skipped.
bool ReadText(const std::vector<std::string>& pieces, const std::vector<IntRect>& rects, const LocaleStrings& strings,
              StoryPages_t::TextItem& item) {
  std::size_t next = 0;
  if (rects.empty()) {
    if (pieces.size() < kFreeTextPieces) return false;
    item.rect = IntRect(StoryCoordinate(pieces[0]), StoryCoordinate(pieces[1]), StoryCoordinate(pieces[2]),
                        StoryCoordinate(pieces[3]));
    next = 4;
  } else {
    if (pieces.size() < kRectTextPieces) return false;
    const int index = Number(pieces[0]);
    if (index < 0 || index >= static_cast<int>(rects.size())) return false;
    item.rect = rects[static_cast<std::size_t>(index)];
    next = 1;
  }
  item.key = pieces[next];
  item.text = strings.Lookup(item.key);
  item.colour = Colour(pieces[next + 1]);
  item.spare = Number(pieces[next + 2]);
  ReadTimes(pieces, next + 3, item);
  return true;
}

// One past the highest "Page%d" section of the file, 0 without any: a page count beyond it
// would only make empty pages. A missing section between two present ones is an empty page.
int PagesPresent(IniFile_t& file) {
  constexpr std::string_view kPrefix = "page";
  int present = 0;
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    const std::string& name = section->first;
    const std::string_view digits = std::string_view(name).substr(std::min(name.size(), kPrefix.size()));
    const bool named = name.size() > kPrefix.size() &&
                       std::equal(kPrefix.begin(), kPrefix.end(), name.begin(),
                                  [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    // "Page%d" writes no sign and no leading zero, and stays below INT_MAX.
    if (!named || digits.size() > 9 || (digits[0] == '0' && digits.size() > 1)) continue;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    // Pages are numbered from 0: a number beyond the sections is a gap no file fills.
    const int index = std::atoi(std::string(digits).c_str());
    if (index < static_cast<int>(file.SectionCount())) present = std::max(present, index + 1);
  }
  return present;
}

}  // namespace

StoryPages_t::StoryPages_t(const ScreenServices& services) : services_(services) {}

StoryPages_t::~StoryPages_t() { Clear(); }

void StoryPages_t::Clear() {
  pages_.clear();
  rects_.clear();
  bubble_.reset();
}

void StoryPages_t::Load(const std::string& path, HistoryListener* listener) {
  Clear();
  listener_ = listener;
  pageIndex_ = 0;
  finished_ = false;

  IniFile_t file;
  file.Load(path, true);
  const IniSection& main = file.Section("Main");
  const int count = std::min(main.GetInt("PagesCount", 0), PagesPresent(file));
  x = main.GetInt("X", 0);
  y = main.GetInt("Y", 0);
  showGirl = main.GetInt("ShowGirl", 1) != 0;
  for (int n = 0;; ++n) {
    const std::vector<std::string> pieces = Pieces(main, "Rect" + std::to_string(n));
    if (pieces.empty()) break;
    // A short rectangle keeps its place in the list, so the later indices stay right.
    int values[4] = {};
    for (std::size_t i = 0; i < 4 && i < pieces.size(); ++i) values[i] = StoryCoordinate(pieces[i]);
    rects_.emplace_back(values[0], values[1], values[2], values[3]);
  }
  for (int index = 0; index < count; ++index) {
    const IniSection& section = file.Section("Page" + std::to_string(index));
    auto page = std::make_unique<Page>();
    for (int n = 0;; ++n) {
      const std::vector<std::string> pieces = Pieces(section, "Text" + std::to_string(n));
      if (pieces.empty()) break;
      TextItem item;
      if (ReadText(pieces, rects_, services_.strings, item)) page->items.push_back(std::move(item));
    }
    for (int n = 0;; ++n) {
      const std::vector<std::string> pieces = Pieces(section, "Image" + std::to_string(n));
      if (pieces.empty()) break;
      if (pieces.size() < kStoryPicturePieces) continue;
      auto picture = std::make_unique<ImageObject>(services_.effects);
      picture->LoadImage(pieces[2]);
      picture->x = static_cast<float>(Number(pieces[0]));
      picture->y = static_cast<float>(Number(pieces[1]));
      page->pictures.push_back(std::move(picture));
    }
    pages_.push_back(std::move(page));
  }

  counter_ = 0;
  typingPeriod_ = kTypingPeriod;
  charactersShown_ = 1;
  itemIndex_ = 0;
  PrepareItem();
}

const StoryPages_t::Page* StoryPages_t::PageAt(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)].get() : nullptr;
}

const StoryPages_t::TextItem* StoryPages_t::CurrentItem() const {
  const Page* page = PageAt(pageIndex_);
  if (!page || itemIndex_ < 0 || itemIndex_ >= static_cast<int>(page->items.size())) return nullptr;
  return &page->items[static_cast<std::size_t>(itemIndex_)];
}

StoryPages_t::TextItem* StoryPages_t::RunningItem() { return const_cast<TextItem*>(CurrentItem()); }

void StoryPages_t::Tick() {
  if (finished_) return;
  if (bubble_) bubble_->Tick();
  // Without an item to run there is nothing to report.
  if (counter_ == 0 && listener_ && CurrentItem()) listener_->OnItemStarted(itemIndex_);
  ++counter_;
  if (const TextItem* item = CurrentItem(); item && counter_ >= item->duration + item->hold) {
    counter_ = 0;
    if (listener_) listener_->OnItemFinished(itemIndex_);
    ++itemIndex_;
    charactersShown_ = 1;
    if (itemIndex_ >= static_cast<int>(pages_[static_cast<std::size_t>(pageIndex_)]->items.size())) {
      itemIndex_ = 0;
      ++pageIndex_;
      if (pageIndex_ >= PageCount()) {
        finished_ = true;
        if (listener_) listener_->OnPagesFinished();
      }
    }
    // The first item of the next page starts like any other.
    PrepareItem();
  }
  // A counter just back at 0 starts the next item, which begins with its first character.
  if (!finished_ && counter_ != 0 && counter_ % typingPeriod_ == 0) {
    if (const TextItem* item = CurrentItem()) {
      charactersShown_ = std::min(charactersShown_ + 1, static_cast<int>(item->text.size()));
    }
  }
}

void StoryPages_t::SkipAhead() {
  const TextItem* item = CurrentItem();
  if (finished_ || !item) return;
  if (counter_ < item->duration) {
    counter_ = item->duration;
    charactersShown_ = static_cast<int>(item->text.size());
  } else {
    counter_ = item->duration + item->hold;
  }
}

bool StoryPages_t::NextPage() {
  ++pageIndex_;
  // The page starts from its first item, whatever item the previous page stood at.
  itemIndex_ = 0;
  counter_ = 0;
  charactersShown_ = 1;
  if (pageIndex_ >= PageCount()) {
    finished_ = true;
    return false;
  }
  PrepareItem();
  return true;
}

bool StoryPages_t::IsPageComplete() const {
  const TextItem* item = CurrentItem();
  if (finished_ || !item) return true;
  const bool last = itemIndex_ + 1 == static_cast<int>(pages_[static_cast<std::size_t>(pageIndex_)]->items.size());
  return last && counter_ >= item->duration + item->hold;
}

void StoryPages_t::PrepareItem() {
  TextItem* item = RunningItem();
  if (!item) return;
  Graphics measuring;
  measuring.UseFont(ResourceFontFromId(ResourceId::FONT_DEFAULT));
  item->rect.height = measuring.MeasureWrappedTextHeight(item->rect.width, item->text, -1, nullptr);

  const IntRect& rect = item->rect;
  const float width = static_cast<float>(rect.width);
  const float height = static_cast<float>(rect.height);
  bubbleTransform_.ToIdentity();
  if (item->bubbleKind != 0) {
    bubbleTransform_.ScaleBy(width / 85.0f, height / 88.0f);
  } else {
    bubbleTransform_.ScaleBy(width / 90.0f, height / 47.0f);
  }
  bubbleTransform_.ShiftBy(static_cast<float>(rect.x) + width / 2.0f, static_cast<float>(rect.y) + height / 2.0f);
  ShowBubble(item->text, rect.x, rect.y, rect.width, rect.height);
}

void StoryPages_t::ShowBubble(const std::wstring& text, int left, int top, int width, int height) {
  bubble_.reset();
  bubble_ = std::make_unique<TipWidget>(text, width + kBubbleInsetX, height + kBubbleInsetY, services_);
  bubble_->soundOnPlacing = bubbleSound;
  bubble_->tailShown = false;
  bubble_->PlaceNear(left, top);
  // The bubble draws its frame alone; the pages type the text into it.
  bubble_->header.clear();
  bubble_->lines.clear();
  bubble_->footer.clear();
}

void StoryPages_t::Paint(Graphics& graphics) {
  if (!PageAt(pageIndex_)) return;
  graphics.SaveState();
  PaintPage(pageIndex_, graphics);
  graphics.RestoreState();
}

void StoryPages_t::PaintPage(int pageIndex, Graphics& graphics) {
  const Page* page = PageAt(pageIndex);
  if (!page) return;
  for (const auto& picture : page->pictures) picture->Draw(graphics, 255.0f);
  if (bubble_) {
    graphics.SaveState();
    graphics.ShiftOrigin(bubble_->x - kBubbleFrameShift, bubble_->y - kBubbleFrameShift);
    bubble_->Paint(graphics);
    graphics.RestoreState();
  }
  if (itemIndex_ < 0 || itemIndex_ >= static_cast<int>(page->items.size())) return;
  const TextItem& item = page->items[static_cast<std::size_t>(itemIndex_)];
  graphics.UseFont(item.font ? item.font : ResourceFontFromId(ResourceId::FONT_DEFAULT));
  graphics.SetPaintColor(item.colour);
  graphics.PaintWrappedText(item.rect, item.text, -1, -1, nullptr, charactersShown_, nullptr);
}

}  // namespace Lumo
