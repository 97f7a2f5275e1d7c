/*
 * Turns a FontDescription into script text and writes that text to a file. Small helpers return
 * pieces such as numbers, quoted strings and lists, and Statement appends each finished command to
 * the growing text. DescriptionText writes the Main layer first, because the other layers start as
 * copies of it or of Outline and then replace what differs. The per-character lists all follow the
 * order of the characters, so an entry belongs to its character by position alone.
 */
#include "tools/fontgen/DescriptionWriter.h"

#include <cstdio>
#include <fstream>

namespace Fontgen {

namespace {

constexpr size_t kItemsPerLine = 12;
constexpr const char16_t* kLineEnd = u"\r\n";

// Widens byte by byte, which keeps the text's meaning only for ASCII.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string Number(int value) { return Ascii(std::to_string(value)); }

// A channel as the language's 0..1 value whose product with 255 truncates back to it.
std::u16string Fraction(int channel) {
  if (channel <= 0) return u"0";
  if (channel >= 255) return u"1";
  char text[16];
  // The added half keeps the six-digit rounding from dropping below the whole number. Channel 2 as
  // 2 / 255 would print 0.007843, and times 255 that is 1.999965, which truncates to 1; 2.5 / 255
  // prints 0.009804 and comes back as 2.
  std::snprintf(text, sizeof text, "%.6f", (channel + 0.5) / 255.0);
  return Ascii(text);
}

// A quoted string the reader gives back as it is: a quote character of one kind is
// written inside quotes of the other, and a backslash is doubled. Text holding both quote
// characters cannot be written and gives an empty result.
std::u16string Quoted(const std::u16string& text) {
  const bool hasSingle = text.find(u'\'') != std::u16string::npos;
  const bool hasDouble = text.find(u'"') != std::u16string::npos;
  if (hasSingle && hasDouble) return {};
  // Double quotes are used only when the text holds a single quote; everything else goes in single
  // quotes.
  const char16_t quote = hasSingle ? u'"' : u'\'';
  std::u16string quoted(1, quote);
  for (const char16_t unit : text) {
    if (unit == u'\\') quoted += u'\\';
    quoted += unit;
  }
  return quoted + quote;
}

// Narrows to one UTF-16 unit, so the character must lie below 0x10000. One character cannot hold
// both kinds of quote, so the result is not empty.
std::u16string Character(char32_t character) { return Quoted(std::u16string(1, static_cast<char16_t>(character))); }

// "(a, b, ...)" with a line break after every few items.
std::u16string List(const std::vector<std::u16string>& items) {
  std::u16string text = u"(";
  for (size_t i = 0; i < items.size(); ++i) {
    // The break comes before items 12, 24 and so on, with the comma left at the end of the old
    // line.
    if (i > 0) text += (i % kItemsPerLine == 0) ? std::u16string(u",") + kLineEnd + u"  " : u", ";
    text += items[i];
  }
  return text + u")";
}

// The two lists share out the channels: the multiplier has zero for red, green and blue and
// carries the alpha, while the addition carries red, green and blue and has zero for the alpha.
// Both are needed to give a layer a fixed colour.
std::u16string ColourList(const Colour& colour, bool multiplier) {
  if (multiplier) return List({u"0", u"0", u"0", Fraction(colour.alpha)});
  return List({Fraction(colour.red), Fraction(colour.green), Fraction(colour.blue), u"0"});
}

void Statement(std::u16string& text, const std::u16string& statement) { text += statement + u";" + kLineEnd; }

// The glyph rectangles and offsets of one layer.
void GlyphStatements(std::u16string& text, const std::u16string& layer, const std::vector<LayerGlyph>& glyphs) {
  std::vector<std::u16string> offsets;
  std::vector<std::u16string> rects;
  for (const LayerGlyph& glyph : glyphs) {
    offsets.push_back(List({Number(glyph.offsetX), Number(glyph.offsetY)}));
    rects.push_back(
        List({Number(glyph.place.x), Number(glyph.place.y), Number(glyph.place.width), Number(glyph.place.height)}));
  }
  // Offsets first: the layer's height is taken from the rectangles and the offsets known.
  Statement(text, u"LayerSetCharOffsets " + layer + u" Chars " + List(offsets));
  Statement(text, u"LayerSetImageMap " + layer + u" Chars " + List(rects));
}

void ColourStatements(std::u16string& text, const std::u16string& layer, const Colour& colour) {
  Statement(text, u"LayerSetColorMult " + layer + u" " + ColourList(colour, true));
  Statement(text, u"LayerSetColorAdd " + layer + u" " + ColourList(colour, false));
}

}  // namespace

// Needs at least as many widths as characters, since both are read with one index, and one glyph
// per character in each layer that is written.
std::u16string DescriptionText(const FontDescription& description) {
  std::u16string text;
  text += u"# " + Ascii(description.faceName) + u" at " + Number(description.pixelSize) + u" pixels, made by fontgen." +
          kLineEnd;
  Statement(text, u"SetDefaultPointSize " + Number(description.pixelSize));
  text += kLineEnd;

  std::vector<std::u16string> characters;
  std::vector<std::u16string> widths;
  for (size_t i = 0; i < description.characters.size(); ++i) {
    characters.push_back(Character(description.characters[i]));
    widths.push_back(Number(description.widths[i]));
  }
  // The widths, offsets and rectangles below refer to this list by its name, so it is defined
  // before them.
  Statement(text, u"Define Chars " + List(characters));
  text += kLineEnd;

  Statement(text, u"CreateLayer Main");
  Statement(text, u"LayerSetPointSize Main " + Number(description.pixelSize));
  Statement(text, u"LayerSetImage Main " + Quoted(Ascii(description.imageFile)));
  Statement(text, u"LayerSetAscent Main " + Number(description.ascent));
  Statement(text, u"LayerSetAscentPadding Main " + Number(description.ascentPadding));
  Statement(text, u"LayerSetLineSpacingOffset Main " + Number(description.lineSpacingOffset));
  Statement(text, u"LayerSetCharWidths Main Chars " + List(widths));
  GlyphStatements(text, u"Main", description.fill);
  if (!description.kerning.empty()) {
    std::vector<std::u16string> pairs;
    std::vector<std::u16string> values;
    for (const KerningPair& pair : description.kerning) {
      const std::u16string quoted =
          Quoted(std::u16string{static_cast<char16_t>(pair.left), static_cast<char16_t>(pair.right)});
      // A pair made of both quote characters cannot be quoted. Skipping it before either push
      // keeps pairs and values in step.
      if (quoted.empty()) continue;
      pairs.push_back(quoted);
      values.push_back(Number(pair.value));
    }
    Statement(text, u"LayerSetKerningPairs Main " + List(pairs) + u" " + List(values));
  }
  // Without a fixed colour Main gets no colour statements, and so keeps the colour the text is
  // drawn in.
  if (description.fixedFillColour) ColourStatements(text, u"Main", description.fillColour);

  if (description.outlineWidth > 0) {
    text += kLineEnd;
    Statement(text, u"CreateLayerFrom Outline Main");
    GlyphStatements(text, u"Outline", description.outline);
    // Written even when Main has a fixed colour, because the copied layer would otherwise keep
    // that colour.
    ColourStatements(text, u"Outline", description.outlineColour);
    Statement(text, u"LayerSetBaseOrder Outline -1");
  }
  if (description.shadow) {
    text += kLineEnd;
    // The shadow has no glyphs of its own. Copying Outline when there is one gives it the wider,
    // outlined shape; otherwise it has the shape of the fill.
    Statement(text, u"CreateLayerFrom Shadow " + std::u16string(description.outlineWidth > 0 ? u"Outline" : u"Main"));
    Statement(text, u"LayerSetOffset Shadow " + List({Number(description.shadowX), Number(description.shadowY)}));
    ColourStatements(text, u"Shadow", description.shadowColour);
    Statement(text, u"LayerSetBaseOrder Shadow -2");
  }
  if (description.glowRadius > 0) {
    text += kLineEnd;
    Statement(text, u"CreateLayerFrom Glow Main");
    // Replaces the copied rectangles and offsets, since a glow bitmap is larger than its fill and
    // starts further up and to the left.
    GlyphStatements(text, u"Glow", description.glow);
    ColourStatements(text, u"Glow", description.glowColour);
    Statement(text, u"LayerSetDrawMode Glow 1");
    Statement(text, u"LayerSetBaseOrder Glow -3");
  }
  return text;
}

bool WriteDescription(const std::string& path, const std::u16string& text, std::string& error) {
  // The byte-order mark and the low-byte-first order below are written by hand, so the result
  // doesn't depend on the machine: 0x0416 becomes the bytes 16 04.
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  // Binary mode keeps the CR LF pairs already in the text from being translated again.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // The flush brings out buffered write errors here, where they can still be reported.
  if (!file || !file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush()) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace Fontgen
