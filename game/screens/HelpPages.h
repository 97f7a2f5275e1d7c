#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/IntRect.h"
#include "engine/graphics/RgbaColor.h"
#include "fx/ImageObject.h"

namespace Lumo {

class Font;
class Graphics;
struct ScreenServices;

// The pages of the help: positioned, word-wrapped localised texts and pictures read from an
// ini file ("data/help.txt"), one page shown at a time.
class HelpPages_t {
 public:
  // The most pages a file may ask for; a larger "PagesCount" reads this many.
  static constexpr int kMostPages = 64;

  // The services load the pictures, give the texts and the current player's name.
  explicit HelpPages_t(const ScreenServices& services) : services_(services) {}

  struct TextItem {
    IntRect rect;
    std::string key;
    RgbaColor colour;
    // 0 centred, 1 right-aligned, any other value left-aligned.
    int justification = -1;
    // Shared resource font; null draws with the default font.
    Font* font = nullptr;
  };
  struct Page {
    int dx = 0;
    int dy = 0;
    std::vector<TextItem> texts;
    std::vector<std::unique_ptr<ImageObject>> pictures;
  };

  // Replaces the pages with the file's; the first page becomes current. A "Text%d" line of
  // fewer than seven pieces or an "Image%d" of fewer than three is skipped.
  void Load(const std::string& path);
  // Advances when there is a next page; true whenever there is a page at all.
  bool NextPage();
  bool PrevPage();
  bool HasPrevPage() const { return current_ != 0; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int CurrentPage() const { return current_; }
  const Page* PageAt(int index) const;

  // The current page's texts (the localised text of each key, formatted with the current
  // player's name) and pictures.
  void Paint(Graphics& graphics) const;

 private:
  const ScreenServices& services_;
  std::vector<std::unique_ptr<Page>> pages_;
  int current_ = 0;
};

}  // namespace Lumo
