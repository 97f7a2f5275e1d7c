// fontgen: makes an image font (a glyph sheet PNG and a font description) from a TrueType
// face, for one pixel size, the Latin-1 and Cyrillic characters, and up to three colour
// layers: the fill, an outline beneath it and a shadow beneath both, and an additive glow
// beneath all. The same face, size
// and options always give the same bytes.
//
//   fontgen --face <family or path> --size <pixels> --output <path>
//           [--fill-colour RRGGBBAA] [--outline <pixels> [--outline-colour RRGGBBAA]]
//           [--shadow <dx>,<dy> [--shadow-colour RRGGBBAA]]
//           [--glow <pixels> [--glow-colour RRGGBBAA]]
//
// It writes the description to <path> and the sheet to <path>.png. Without a fill colour
// the fill takes the colour the text is drawn in.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/SystemFont.h"
#include "tools/fontgen/CharacterSet.h"
#include "tools/fontgen/DescriptionWriter.h"
#include "tools/fontgen/GlyphGlow.h"
#include "tools/fontgen/GlyphRasterizer.h"
#include "tools/fontgen/GlyphSheet.h"

namespace {

constexpr int kSheetWidth = 512;

struct Options {
  std::string face;
  int size = 0;
  std::string output;
  bool fixedFill = false;
  Fontgen::Colour fill{255, 255, 255, 255};
  int outline = 0;
  Fontgen::Colour outlineColour{0, 0, 0, 255};
  bool shadow = false;
  int shadowX = 0;
  int shadowY = 0;
  Fontgen::Colour shadowColour{0, 0, 0, 128};
  int glow = 0;
  Fontgen::Colour glowColour{201, 162, 39, 255};
};

bool ParseInt(const std::string& text, int& value) {
  try {
    size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseColour(const std::string& text, Fontgen::Colour& colour) {
  if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  const unsigned long value = std::stoul(text, nullptr, 16);
  colour = {static_cast<int>(value >> 24 & 0xFF), static_cast<int>(value >> 16 & 0xFF),
            static_cast<int>(value >> 8 & 0xFF), static_cast<int>(value & 0xFF)};
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) {
      error = "missing value after " + name;
      return false;
    }
    const std::string value = argv[++i];
    bool good = true;
    if (name == "--face") {
      options.face = value;
    } else if (name == "--size") {
      good = ParseInt(value, options.size) && options.size > 0 && options.size <= 256;
    } else if (name == "--output") {
      options.output = value;
    } else if (name == "--fill-colour") {
      good = ParseColour(value, options.fill);
      options.fixedFill = true;
    } else if (name == "--outline") {
      good = ParseInt(value, options.outline) && options.outline >= 0 && options.outline <= 16;
    } else if (name == "--outline-colour") {
      good = ParseColour(value, options.outlineColour);
    } else if (name == "--shadow") {
      const size_t comma = value.find(',');
      good = comma != std::string::npos && ParseInt(value.substr(0, comma), options.shadowX) &&
             ParseInt(value.substr(comma + 1), options.shadowY);
      options.shadow = true;
    } else if (name == "--shadow-colour") {
      good = ParseColour(value, options.shadowColour);
    } else if (name == "--glow") {
      good = ParseInt(value, options.glow) && options.glow >= 0 && options.glow <= 16;
    } else if (name == "--glow-colour") {
      good = ParseColour(value, options.glowColour);
    } else {
      error = "unknown option " + name;
      return false;
    }
    if (!good) {
      error = "bad value for " + name + ": " + value;
      return false;
    }
  }
  if (options.face.empty() || options.size == 0 || options.output.empty()) {
    error = "--face, --size and --output are needed";
    return false;
  }
  return true;
}

// A face given as a path (it holds a "/") is used as it is; a family name goes through
// fontconfig.
std::string FacePath(const std::string& face) {
  if (face.find('/') != std::string::npos) return face;
  return Platform::FindFontFace(face, false, false).path;
}

bool MakeFont(const Options& options, std::string& error) {
  const std::string facePath = FacePath(options.face);
  if (facePath.empty()) {
    error = "no face found for " + options.face;
    return false;
  }
  const auto rasterizer = Fontgen::GlyphRasterizer::Open(facePath, options.size, error);
  if (!rasterizer) return false;

  std::vector<Fontgen::RasterizedGlyph> glyphs;
  for (const char32_t character : Fontgen::LatinAndCyrillicCharacters()) {
    if (rasterizer->HasGlyph(character)) glyphs.push_back(rasterizer->Render(character, options.outline));
  }

  const Fontgen::FaceMetrics metrics = rasterizer->Metrics();
  Fontgen::FontDescription description;
  description.faceName = rasterizer->FaceName();
  description.pixelSize = options.size;
  description.imageFile = std::filesystem::path(options.output).filename().string() + ".png";
  description.ascent = metrics.ascent;
  description.fixedFillColour = options.fixedFill;
  description.fillColour = options.fill;
  description.outlineWidth = options.outline;
  description.outlineColour = options.outlineColour;
  description.shadow = options.shadow;
  description.shadowX = options.shadowX;
  description.shadowY = options.shadowY;
  description.shadowColour = options.shadowColour;
  description.glowRadius = options.glow;
  description.glowColour = options.glowColour;

  Fontgen::GlyphSheet sheet(kSheetWidth);
  const auto place = [&](const Fontgen::GlyphBitmap& bitmap) {
    return Fontgen::LayerGlyph{sheet.Add(bitmap), bitmap.left, metrics.ascent - bitmap.top};
  };
  int highestTop = 0;
  int height = 0;
  for (const Fontgen::RasterizedGlyph& glyph : glyphs) {
    description.characters.push_back(glyph.character);
    description.widths.push_back(glyph.advance);
    description.fill.push_back(place(glyph.fill));
    highestTop = std::max(highestTop, glyph.fill.top);
    height = std::max(height, description.fill.back().place.height + description.fill.back().offsetY);
  }
  if (options.outline > 0) {
    for (const Fontgen::RasterizedGlyph& glyph : glyphs) description.outline.push_back(place(glyph.outline));
  }
  // The sheet keeps pointers to the bitmaps it places until it is written.
  std::vector<Fontgen::GlyphBitmap> glows;
  if (options.glow > 0) {
    for (const Fontgen::RasterizedGlyph& glyph : glyphs) glows.push_back(Fontgen::Glow(glyph.fill, options.glow));
    for (const Fontgen::GlyphBitmap& glow : glows) description.glow.push_back(place(glow));
  }
  description.ascentPadding = std::max(0, metrics.ascent - highestTop);
  description.lineSpacingOffset = metrics.lineSpacing - height;

  for (const Fontgen::RasterizedGlyph& left : glyphs) {
    for (const Fontgen::RasterizedGlyph& right : glyphs) {
      const int value = rasterizer->Kerning(left.character, right.character);
      if (value != 0) description.kerning.push_back({left.character, right.character, value});
    }
  }

  return sheet.WritePng(options.output + ".png", error) &&
         Fontgen::WriteDescription(options.output, Fontgen::DescriptionText(description), error);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error) || !MakeFont(options, error)) {
    std::fprintf(stderr, "fontgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
