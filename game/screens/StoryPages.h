#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ImageTransform.h"
#include "engine/graphics/IntRect.h"
#include "engine/graphics/RgbaColor.h"
#include "fx/ImageObject.h"

namespace Lumo {

class Font;
class Graphics;
class HistoryListener;
class Image;
class TipWidget;
struct ScreenServices;

// An illustrated story read from an ini file: pages of pictures and text items. The items of
// a page come one after the other, each typed out a character at a time inside a speech
// bubble, held for a while and then replaced by the next; the owner ticks the pages once per
// update, paints them and forwards clicks, which complete the running item or end its hold.
class StoryPages_t {
 public:
  static constexpr int kDefaultDuration = 300;
  static constexpr int kDefaultHold = 100;
  static constexpr int kTypingPeriod = 5;

  struct TextItem {
    // The height becomes the measured height of the text when the item starts.
    IntRect rect;
    std::string key;
    std::wstring text;
    // Shared resource font; null draws with the default font.
    Font* font = nullptr;
    // Read from the file for the owner; the pages do not use it.
    int spare = 0;
    RgbaColor colour;
    int duration = kDefaultDuration;
    int hold = kDefaultHold;
    // Not 0: a round bubble, else a long one.
    int bubbleKind = 0;
  };
  struct Page {
    std::vector<TextItem> items;
    std::vector<std::unique_ptr<ImageObject>> pictures;
  };

  // The services give the texts and the pictures, and the bubbles their own.
  explicit StoryPages_t(const ScreenServices& services);
  ~StoryPages_t();
  StoryPages_t(const StoryPages_t&) = delete;
  StoryPages_t& operator=(const StoryPages_t&) = delete;

  // Replaces the story with the file's and starts its first item; the listener (not owned,
  // may be null) hears the story run. A missing or unreadable file gives no pages.
  void Load(const std::string& path, HistoryListener* listener);
  // Frees the pages, the rectangles and the bubble.
  void Clear();
  // One update; nothing once the story is over.
  void Tick();
  // A click: the running item's text shows whole at once, or its hold ends with the next
  // update.
  void SkipAhead();
  // Starts the next page from its first item; false, and the story is over, when none follows.
  bool NextPage();
  // The story is over, there is nothing to show, or the page's last item has run its time.
  bool IsPageComplete() const;
  void Paint(Graphics& graphics);
  void PaintPage(int pageIndex, Graphics& graphics);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  const Page* PageAt(int index) const;
  int PageIndex() const { return pageIndex_; }
  int ItemIndex() const { return itemIndex_; }
  // The running item, null when the indices name none.
  const TextItem* CurrentItem() const;
  int Counter() const { return counter_; }
  int CharactersShown() const { return charactersShown_; }
  bool Finished() const { return finished_; }
  TipWidget* Bubble() const { return bubble_.get(); }
  const ImageTransform& BubbleTransform() const { return bubbleTransform_; }
  const std::vector<IntRect>& Rects() const { return rects_; }

  // For the owner's own drawing of bubbles; the pages do not use them.
  Image* circleImage = nullptr;
  Image* rectImage = nullptr;
  // The file's "X", "Y" and "ShowGirl", kept for the owner.
  int x = 0;
  int y = 0;
  bool showGirl = true;
  // Given to every new bubble as its placing sound.
  bool bubbleSound = false;

 private:
  TextItem* RunningItem();
  // Starts the current item: measures its height, sets the bubble transform and makes its
  // bubble.
  void PrepareItem();
  void ShowBubble(const std::wstring& text, int left, int top, int width, int height);

  const ScreenServices& services_;
  std::unique_ptr<TipWidget> bubble_;
  std::vector<std::unique_ptr<Page>> pages_;
  int pageIndex_ = 0;
  bool finished_ = false;
  int counter_ = 0;
  int typingPeriod_ = kTypingPeriod;
  int charactersShown_ = 1;
  int itemIndex_ = 0;
  HistoryListener* listener_ = nullptr;
  ImageTransform bubbleTransform_;
  std::vector<IntRect> rects_;
};

}  // namespace Lumo
