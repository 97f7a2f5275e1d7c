/*
 * Fallbacks for a font that overrides little: each character measure ends in a whole-string
 * measure, so overriding MeasureText alone also gives character widths.
 */
#include "engine/graphics/Font.h"

namespace Lumo {

int Font::MeasureText(const std::wstring&) const { return 0; }

int Font::MeasureChar(wchar_t character) const { return MeasureText(std::wstring(1, character)); }

int Font::MeasureCharAfter(wchar_t character, wchar_t) const { return MeasureChar(character); }

int Font::MeasureTextW(const std::wstring&) const { return 0; }

// Still 0 in a font that overrides only MeasureText.
int Font::MeasureCharW(wchar_t character) const { return MeasureTextW(std::wstring(1, character)); }

// Measures through the first set, as the fonts always have.
int Font::MeasureCharAfterW(wchar_t character, wchar_t) const { return MeasureChar(character); }

void Font::RenderText(Graphics&, int, int, const std::wstring&, const RgbaColor&, const IntRect&) {}

// Does not forward to RenderText; a font drawing through both sets overrides both.
void Font::RenderTextW(Graphics&, int, int, const std::wstring&, const RgbaColor&, const IntRect&) {}

}  // namespace Lumo
