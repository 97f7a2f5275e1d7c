/*
 * Stores and looks up glyphs through a two-level table, where a lookup reports a missing page as
 * null and a store creates it.
 */
#include "engine/resources/FontLayer.h"

namespace Lumo {

FontLayer::FontLayer(const FontLayer& other)
    : requiredTags(other.requiredTags),
      excludedTags(other.excludedTags),
      colourMultiplier(other.colourMultiplier),
      colourAddend(other.colourAddend),
      image(other.image),
      drawMode(other.drawMode),
      offsetX(other.offsetX),
      offsetY(other.offsetY),
      spacing(other.spacing),
      minPointSize(other.minPointSize),
      maxPointSize(other.maxPointSize),
      pointSize(other.pointSize),
      ascent(other.ascent),
      ascentPadding(other.ascentPadding),
      height(other.height),
      lineSpacingOffset(other.lineSpacingOffset),
      baseOrder(other.baseOrder) {
  // Existing pages are cloned, so storing a glyph in the copy leaves the source layer alone;
  // absent pages stay null.
  for (int page = 0; page < kPageCount; ++page) {
    if (other.pages_[page]) pages_[page] = std::make_unique<GlyphPage>(*other.pages_[page]);
  }
}

const CharData* FontLayer::Glyph(wchar_t character) const {
  if (!HasPageFor(character)) return nullptr;
  const unsigned code = static_cast<unsigned>(character);
  return &(*pages_[code >> 8])[code & 0xFF];
}

CharData& FontLayer::GlyphToStore(wchar_t character) {
  // The mask keeps the page index below 256 where wchar_t is wider than 16 bits. Character 0x0141
  // lands in page 1, entry 0x41.
  const unsigned code = static_cast<unsigned>(character) & 0xFFFF;
  auto& page = pages_[code >> 8];
  if (!page) page = std::make_unique<GlyphPage>();
  return (*page)[code & 0xFF];
}

}  // namespace Lumo
