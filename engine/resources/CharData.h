#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/graphics/IntRect.h"

namespace Lumo {

// Glyphs are paged by a 16-bit character's high byte; wider characters have none.
constexpr bool IsSixteenBitCharacter(wchar_t character) { return character >= 0 && character <= 0xFFFF; }

// One glyph of one font layer: where it lies in the layer's image, where it is drawn
// relative to the pen and the baseline, how far it advances, its draw order, and the
// extra advance when a given character follows it.
class CharData {
 public:
  CharData() = default;
  CharData(const CharData& other);
  CharData& operator=(const CharData& other);
  CharData(CharData&&) noexcept = default;
  CharData& operator=(CharData&&) noexcept = default;
  ~CharData() = default;

  // The kerning of `next` after this glyph; 0 when none was stored.
  int Kerning(wchar_t next) const;
  void SetKerning(wchar_t next, int8_t value);

  IntRect imageRect;
  int offsetX = 0;
  int offsetY = 0;
  int width = 0;
  int order = 0;

 private:
  // Paged by the following character's high byte; only glyphs with kerning pairs have a
  // table, and a table only the pages it was given values for.
  using KerningPage = std::array<int8_t, 256>;
  using KerningTable = std::array<std::unique_ptr<KerningPage>, 256>;

  std::unique_ptr<KerningTable> kerning_;
};

}  // namespace Lumo
