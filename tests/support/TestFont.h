/*
 * Stands in for a real font where a test needs text whose size and pixels it can work out by hand.
 * RenderText first records the call, then turns each character into a 15-bit pattern and fills a
 * small block for each set bit. Measuring and drawing share one advance, so the measured width
 * matches where the next character would start.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"

namespace Lumo::Testing {

// A fixed-width font for tests: every character is 8 pixels wide, glyphs are 3 x 5 blocks
// of 2 x 2 pixels drawn with the destination's fills (unknown characters as solid blocks),
// and every RenderText call is written down.
class TestFont : public Font {
 public:
  static constexpr int kAdvance = 8;

  struct Drawn {
    int x;
    int y;
    std::wstring text;
    RgbaColor colour;
  };

  TestFont() {
    ascent_ = 11;
    ascentPadding_ = 1;
    height_ = 14;
    lineSpacingOffset_ = 2;
  }

  // Every element counts, a newline included: "ab\nc" measures 4 * 8 = 32.
  int MeasureText(const std::wstring& text) const override { return kAdvance * static_cast<int>(text.size()); }

  void RenderText(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                  const IntRect& clip) override {
    // Recorded before the origin and the clip come in, so the entry holds the caller's own
    // coordinates and exists even when the clip hides the whole text.
    drawn.push_back({x, y, text, colour});
    // The origin is added before the cast, so a fraction is dropped from the sum and not from each
    // part.
    const int left = static_cast<int>(x + graphics.originX);
    const int baseline = static_cast<int>(y + graphics.originY);
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned rows = GlyphRows(text[i]);
      for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
          // The top left block is bit 14 and the bottom right one bit 0: row 1, column 2 gives 3 *
          // 3 + 0 = bit 9.
          if (!((rows >> (3 * (4 - row) + (2 - column))) & 1)) continue;
          // With left at 100, the second character (i = 1) has its columns at 109, 111 and 113,
          // which leaves one pixel free before it and one after it in its 8. The rows start at
          // baseline - 10 and end just above the baseline.
          const IntRect block =
              IntRect(left + kAdvance * static_cast<int>(i) + 1 + 2 * column, baseline - 10 + 2 * row, 2, 2)
                  .Overlap(clip);
          if (block.width > 0 && block.height > 0) graphics.destination->FillArea(block, colour, 0);
        }
      }
    }
  }

  // The copy takes the calls recorded so far with it; from then on each font records only its own.
  std::unique_ptr<Font> Clone() const override { return std::make_unique<TestFont>(*this); }

  std::vector<Drawn> drawn;

 private:
  // Five rows of three bits, top row first.
  static unsigned GlyphRows(wchar_t character) {
    static const unsigned kLetters[26] = {0b010101111101101, 0b110101110101110, 0b011100100100011, 0b110101101101110,
                                          0b111100110100111, 0b111100110100100, 0b011100101101011, 0b101101111101101,
                                          0b111010010010111, 0b001001001101010, 0b101101110101101, 0b100100100100111,
                                          0b101111111101101, 0b110101101101101, 0b010101101101010, 0b110101110100100,
                                          0b010101101110011, 0b110101110101101, 0b011100010001110, 0b111010010010010,
                                          0b101101101101111, 0b101101101101010, 0b101101111111101, 0b101101010101101,
                                          0b101101010010010, 0b111001010100111};
    static const unsigned kDigits[10] = {0b111101101101111, 0b010110010010111, 0b110001010100111, 0b110001010001110,
                                         0b101101111001001, 0b111100110001110, 0b011100111101111, 0b111001010010010,
                                         0b111101111101111, 0b111101111001110};
    // Both cases of a letter share one pattern, so only the recorded text tells them apart.
    if (character >= L'a' && character <= L'z') return kLetters[character - L'a'];
    if (character >= L'A' && character <= L'Z') return kLetters[character - L'A'];
    if (character >= L'0' && character <= L'9') return kDigits[character - L'0'];
    switch (character) {
      // Nothing is drawn, but the character still uses up its 8 pixels; a newline does not move
      // the text down.
      case L' ':
      case L'\n':
        return 0;
      case L'^':
        return 0b010101000000000;
      case L'%':
        return 0b101001010100101;
      case L'.':
        return 0b000000000000010;
      case L',':
        return 0b000000000010100;
      case L'!':
        return 0b010010010000010;
      case L'-':
        return 0b000000111000000;
      default:
        return 0b111111111111111;
    }
  }
};

}  // namespace Lumo::Testing
