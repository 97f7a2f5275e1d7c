#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/RgbaColor.h"
#include "engine/resources/CharData.h"

namespace Lumo {

class Image;

// A set of glyphs cut out of one image, with the metrics, colours, blend mode, tags and
// point-size range an image font chooses and draws it by. Glyphs are paged by the
// character's high byte; a page of 256 default glyphs is made when data is first stored
// for a character of its block.
class FontLayer {
 public:
  static constexpr int kPageCount = 256;
  static constexpr int kPageSize = 256;
  using GlyphPage = std::array<CharData, kPageSize>;

  FontLayer() = default;
  // Copies every field and glyph page; the image is shared.
  FontLayer(const FontLayer& other);
  FontLayer& operator=(const FontLayer&) = delete;

  bool HasPage(int page) const { return page >= 0 && page < kPageCount && pages_[page] != nullptr; }
  bool HasPageFor(wchar_t character) const {
    return IsSixteenBitCharacter(character) && pages_[static_cast<unsigned>(character) >> 8] != nullptr;
  }
  // The glyph of the character, or null when its page does not exist.
  const CharData* Glyph(wchar_t character) const;
  // The glyph of a 16-bit character, making its page when needed.
  CharData& GlyphToStore(wchar_t character);
  const GlyphPage* Page(int page) const { return HasPage(page) ? pages_[page].get() : nullptr; }

  std::vector<std::wstring> requiredTags;  // upper-cased
  std::vector<std::wstring> excludedTags;  // upper-cased
  RgbaColor colourMultiplier{255, 255, 255, 255};
  RgbaColor colourAddend{0, 0, 0, 0};
  Image* image = nullptr;  // owned by the font data's image cache, or by a legacy font's creator
  int drawMode = -1;       // -1 the context's blend mode, 0 normal, 1 additive
  int offsetX = 0;
  int offsetY = 0;
  int spacing = 0;
  int minPointSize = -1;
  int maxPointSize = -1;  // -1: no upper limit
  int pointSize = 0;      // 0: never scaled for the point size
  int ascent = 0;
  int ascentPadding = 0;
  int height = 0;
  int lineSpacingOffset = 0;
  int baseOrder = 0;

 private:
  std::array<std::unique_ptr<GlyphPage>, kPageCount> pages_;
};

}  // namespace Lumo
