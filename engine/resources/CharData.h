#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/graphics/IntRect.h"

namespace Lumo {

// Glyphs are paged by a 16-bit character's high byte; wider characters have none.
constexpr bool IsSixteenBitCharacter(wchar_t character) { return character >= 0 && character <= 0xFFFF; }

// One glyph of one font layer: where it lies in the layer's image, where it is drawn
// relative to the pen and the baseline, how far it advances, its draw order, and the
// extra advance when a given character follows it.
class CharData {
 public:
  // The kerning of `next` after this glyph; 0 when none was stored.
  int Kerning(wchar_t next) const;
  void SetKerning(wchar_t next, int8_t value);

  IntRect imageRect;
  int offsetX = 0;
  int offsetY = 0;
  int width = 0;
  int order = 0;

 private:
  // The pairs this glyph was given, sorted by the following character: most glyphs have
  // none and the others a handful, so a table per glyph would be mostly empty.
  std::vector<std::pair<wchar_t, int8_t>> kerning_;
};

}  // namespace Lumo
