/*
 * Finds font files through fontconfig and turns their glyphs into coverage bitmaps with FreeType.
 * A requested name is first mapped by SubstituteFamily, then FindFontFace looks it up once per
 * family, weight and slant and remembers the answer. SystemFontFace::Open loads that file and
 * compares its real style with the one asked for, so that RenderGlyph synthesises just what is
 * lacking. The configuration and the cache are shared by the whole process, while FreeType handles
 * belong to a single face.
 */
#include "platform/SystemFont.h"

#include <ft2build.h>

#include <fontconfig/fontconfig.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/FreeTypeFace.h"

namespace Platform {

namespace {

// An entry's faceName must be in lower case, since SubstituteFamily lowers the request before
// comparing.
struct FamilyAlias {
  const char* faceName;
  const char* family;
};

// The face names the game and its data ask for, with the faces that stand in for them.
constexpr FamilyAlias kAliases[] = {
    {"arial", "DejaVu Sans"},
    {"arial unicode ms", "DejaVu Sans"},
    {"microsoft sans serif", "DejaVu Sans"},
    {"ms sans serif", "DejaVu Sans"},
    {"sansserif", "DejaVu Sans"},
    {"tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"courier", "DejaVu Sans Mono"},
    {"courier new", "DejaVu Sans Mono"},
    {"lucida console", "DejaVu Sans Mono"},
    {"monospaced", "DejaVu Sans Mono"},
};

std::string LowerCase(const std::string& text) {
  std::string lower = text;
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// One fontconfig configuration for the process, loaded on first use.
FcConfig* Config() {
  // A static local is initialised once even when several threads arrive together. A failed load is
  // kept as null too and is not tried again.
  static const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  return config.get();
}

// Asks for the nearest match rather than an exact one, so the result may be of another family or
// style. The path stays empty when there is no configuration, no match or no file name.
FaceLocation Lookup(const std::string& family, bool bold, bool italic) {
  FaceLocation location;
  FcConfig* config = Config();
  if (!config) return location;
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // FcFontMatch expects a pattern that has been through both substitutions: the configuration's
  // rules first, then the defaults for what is still unset.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  if (!match) return location;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return location;
  // The string belongs to match, so it is copied into location before match is destroyed.
  location.path = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &location.index);
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
  // Reports the style of the file found, not the one requested; Open relies on this difference.
  // Demibold already counts as bold and is not thickened again.
  location.bold = weight >= FC_WEIGHT_DEMIBOLD;
  location.italic = slant != FC_SLANT_ROMAN;
  return location;
}

// Converts 26.6 fixed point, 64 units to a pixel, to the nearest pixel: 100 (about 1.56) gives 132
// >> 6 = 2.
int RoundedPixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 32) >> 6); }

}  // namespace

std::string SubstituteFamily(const std::string& faceName) {
  const std::string lower = LowerCase(faceName);
  for (const FamilyAlias& alias : kAliases) {
    if (lower == alias.faceName) return alias.family;
  }
  return faceName;
}

FaceLocation FindFontFace(const std::string& faceName, bool bold, bool italic) {
  static std::mutex mutex;
  static std::map<std::tuple<std::string, bool, bool>, FaceLocation> cache;
  const std::string family = SubstituteFamily(faceName);
  // Held during the lookup as well, so two threads never search for the same key at once. Empty
  // results are cached like others, so a font installed later is not noticed for that key.
  const std::lock_guard<std::mutex> lock(mutex);
  const auto key = std::make_tuple(family, bold, italic);
  const auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  return cache[key] = Lookup(family, bold, italic);
}

bool FamilyIsInstalled(const std::string& family) {
  FcConfig* config = Config();
  if (!config || family.empty()) return false;
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
  };
  const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
  struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
  };
  // FcFontList returns only fonts that fit the pattern, where FcFontMatch would offer a
  // substitute.
  const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config, pattern.get(), objects.get()));
  return fonts && fonts->nfont > 0;
}

// Defined here, so that only this file sees FreeType.
struct SystemFontFace::Handles : FreeTypeFace {};

std::unique_ptr<SystemFontFace> SystemFontFace::Open(const std::string& faceName, int pixelSize, bool bold,
                                                     bool italic) {
  const FaceLocation location = FindFontFace(faceName, bold, italic);
  if (location.path.empty() || pixelSize <= 0) return nullptr;
  auto handles = std::make_unique<Handles>();
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  // Handed to the owner at once, so each early return below releases what has been opened so far.
  handles->library.reset(library);
  FT_Face face = nullptr;
  if (FT_New_Face(library, location.path.c_str(), location.index, &face) != 0) return nullptr;
  handles->face.reset(face);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
  // A bold request answered by a bold file gives false here; answered by a regular file it gives
  // true, and RenderGlyph thickens the outline.
  return std::unique_ptr<SystemFontFace>(
      new SystemFontFace(std::move(handles), bold && !location.bold, italic && !location.italic));
}

SystemFontFace::SystemFontFace(std::unique_ptr<Handles> handles, bool embolden, bool slant)
    : handles_(std::move(handles)), emboldenSynthetic_(embolden), slantSynthetic_(slant) {
  const FT_Face face = handles_->face.get();
  const FT_Size_Metrics& size = face->size->metrics;
  metrics_.ascent = RoundedPixels(size.ascender);
  // FreeType measures upwards from the baseline, so the descender is normally negative and is
  // turned into a positive distance.
  metrics_.descent = -RoundedPixels(size.descender);
  // The underline values are in font units; y_scale brings them to 26.6 pixels. The minimum of 1
  // keeps the line below the baseline and visible at small sizes.
  metrics_.underlinePosition = std::max(1, -RoundedPixels(FT_MulFix(face->underline_position, size.y_scale)));
  metrics_.underlineThickness = std::max(1, RoundedPixels(FT_MulFix(face->underline_thickness, size.y_scale)));
}

SystemFontFace::~SystemFontFace() = default;

GlyphBitmap SystemFontFace::RenderGlyph(char32_t character) const {
  GlyphBitmap glyph;
  const FT_Face face = handles_->face.get();
  const FT_UInt index = FT_Get_Char_Index(face, character);
  // Index 0 is the face's "missing glyph" shape, reported as not present instead of being drawn.
  if (index == 0) return glyph;
  // Embedded bitmaps are refused so that the slot holds an outline, which the slanting and
  // thickening below work on.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  // Both effects must come before FT_Render_Glyph, which replaces the outline with pixels.
  if (slantSynthetic_) FT_GlyphSlot_Oblique(slot);
  if (emboldenSynthetic_) FT_GlyphSlot_Embolden(slot);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  glyph.present = true;
  glyph.advance = RoundedPixels(slot->advance.x);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
  for (int row = 0; row < glyph.rows; ++row) {
    // The slot's rows lie pitch bytes apart, which can exceed the width. Copying row by row drops
    // the padding, and the copy outlives the slot, which the next load overwrites.
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    std::copy(source, source + glyph.width, glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
  }
  return glyph;
}

}  // namespace Platform
