#pragma once

#include <string>
#include <vector>

#include "tools/fontgen/GlyphSheet.h"

namespace Fontgen {

struct Colour {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 255;
};

// Where one layer's glyph of a character lies in the sheet and where it is drawn from
// the pen (x) and the top of the line (y).
struct LayerGlyph {
  SheetPlace place;
  int offsetX = 0;
  int offsetY = 0;
};

struct KerningPair {
  char32_t left = 0;
  char32_t right = 0;
  int value = 0;
};

// Everything a font description made by fontgen says.
struct FontDescription {
  std::string faceName;
  int pixelSize = 0;
  std::string imageFile;  // the glyph sheet, beside the description
  int ascent = 0;
  int ascentPadding = 0;
  int lineSpacingOffset = 0;
  std::vector<char32_t> characters;
  std::vector<int> widths;
  std::vector<LayerGlyph> fill;
  bool fixedFillColour = false;  // false: the fill takes the colour text is drawn in
  Colour fillColour;
  int outlineWidth = 0;
  std::vector<LayerGlyph> outline;  // one per character when there is an outline
  Colour outlineColour;
  bool shadow = false;
  int shadowX = 0;
  int shadowY = 0;
  Colour shadowColour;
  int glowRadius = 0;
  std::vector<LayerGlyph> glow;  // one per character when there is a glow
  Colour glowColour;
  std::vector<KerningPair> kerning;
};

// The description as script text: layer "Main" (the fill), "Outline" drawn beneath it,
// "Shadow" beneath both and "Glow", an additive halo, beneath all, each a copy of the fill
// with its own glyphs, colours and order.
std::u16string DescriptionText(const FontDescription& description);
// Writes it as UTF-16 little-endian text with a byte-order mark.
bool WriteDescription(const std::string& path, const std::u16string& text, std::string& error);

}  // namespace Fontgen
