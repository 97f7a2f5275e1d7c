/*
 * Opens a font face with FreeType at one size and turns its characters into coverage bitmaps,
 * advances and kerning in whole pixels. Open is the way to get an object, since the constructor is
 * private. Render loads a character into the face's glyph slot, takes a copy out of it, strokes a
 * second copy for the outline and passes both through RenderGlyph. Although const, it overwrites
 * that slot, so calls on one object must not overlap.
 */
#include "tools/fontgen/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "platform/FreeTypeFace.h"

namespace Fontgen {

namespace {

struct GlyphDeleter {
  void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
struct StrokerDeleter {
  void operator()(FT_Stroker stroker) const { FT_Stroker_Done(stroker); }
};
using GlyphHandle = std::unique_ptr<FT_GlyphRec_, GlyphDeleter>;
using StrokerHandle = std::unique_ptr<FT_StrokerRec_, StrokerDeleter>;

// 26.6 fixed point to whole pixels, rounded.
int RoundPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// Renders an outline glyph (which it consumes) into a coverage bitmap.
GlyphBitmap RenderGlyph(GlyphHandle glyph) {
  GlyphBitmap bitmap;
  // Ownership is given up because the conversion, told to destroy its input, frees the outline and
  // puts a new bitmap glyph in raw. On failure raw is still the old glyph and is freed by hand.
  FT_Glyph raw = glyph.release();
  if (FT_Glyph_To_Bitmap(&raw, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    FT_Done_Glyph(raw);
    return bitmap;
  }
  const GlyphHandle rendered(raw);
  // The cast holds because a successful conversion leaves a bitmap glyph, with one byte of
  // coverage per pixel in this render mode.
  const auto* bitmapGlyph = reinterpret_cast<const FT_BitmapGlyphRec*>(rendered.get());
  const FT_Bitmap& source = bitmapGlyph->bitmap;
  bitmap.left = bitmapGlyph->left;
  bitmap.top = bitmapGlyph->top;
  bitmap.width = static_cast<int>(source.width);
  bitmap.rows = static_cast<int>(source.rows);
  bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
  for (int row = 0; row < bitmap.rows; ++row) {
    // FreeType's rows are pitch bytes apart, which may be more than the width; the copy is packed
    // without padding.
    const unsigned char* line = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
    for (int column = 0; column < bitmap.width; ++column) {
      bitmap.coverage[static_cast<size_t>(row) * bitmap.width + column] = line[column];
    }
  }
  return bitmap;
}

}  // namespace

// Defined here, so that only this file sees FreeType.
struct GlyphRasterizer::Handles : Platform::FreeTypeFace {};

GlyphRasterizer::GlyphRasterizer(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

// Defined here because unique_ptr needs the complete Handles type to delete it.
GlyphRasterizer::~GlyphRasterizer() = default;

// Each FreeType handle goes into handles as soon as it exists, so the early returns release
// whatever was opened.
std::unique_ptr<GlyphRasterizer> GlyphRasterizer::Open(const std::string& facePath, int pixelSize, std::string& error) {
  auto handles = std::make_unique<Handles>();
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "FreeType could not start";
    return nullptr;
  }
  handles->library.reset(library);
  FT_Face face = nullptr;
  if (FT_New_Face(library, facePath.c_str(), 0, &face) != 0) {
    error = "cannot open the face " + facePath;
    return nullptr;
  }
  handles->face.reset(face);
  // A width of 0 means the same as the height. Faces with only fixed bitmaps are refused.
  if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    error = "the face " + facePath + " cannot be scaled to " + std::to_string(pixelSize) + " pixels";
    return nullptr;
  }
  // make_unique cannot reach the private constructor.
  return std::unique_ptr<GlyphRasterizer>(new GlyphRasterizer(std::move(handles)));
}

std::string GlyphRasterizer::FaceName() const {
  const FT_Face face = handles_->face.get();
  std::string name = face->family_name ? face->family_name : "unnamed";
  if (face->style_name) name += std::string(" ") + face->style_name;
  return name;
}

// FreeType gives the descender as a negative number below the baseline, so it is negated: -320 in
// 26.6 units is -5 pixels and a descent of 5.
FaceMetrics GlyphRasterizer::Metrics() const {
  const FT_Size_Metrics& metrics = handles_->face->size->metrics;
  return {RoundPixels(metrics.ascender), -RoundPixels(metrics.descender), RoundPixels(metrics.height)};
}

// Index 0 is the face's missing-glyph shape.
bool GlyphRasterizer::HasGlyph(char32_t character) const {
  return FT_Get_Char_Index(handles_->face.get(), character) != 0;
}

// A character that fails to load comes back with a zero advance and empty bitmaps. If only the
// stroking fails, the fill is still rendered and the outline stays empty.
RasterizedGlyph GlyphRasterizer::Render(char32_t character, int outlineWidth) const {
  RasterizedGlyph result;
  result.character = character;
  const FT_Face face = handles_->face.get();
  if (FT_Load_Char(face, character, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return result;
  result.advance = RoundPixels(face->glyph->advance.x);

  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &glyph) != 0) return result;
  GlyphHandle fill(glyph);
  if (outlineWidth > 0 && fill->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Glyph copy = nullptr;
    FT_Stroker rawStroker = nullptr;
    if (FT_Glyph_Copy(fill.get(), &copy) == 0 && FT_Stroker_New(handles_->library.get(), &rawStroker) == 0) {
      GlyphHandle stroked(copy);
      const StrokerHandle stroker(rawStroker);
      // The radius is in 26.6 units, so an outline of 2 pixels is 128.
      FT_Stroker_Set(stroker.get(), static_cast<FT_Fixed>(outlineWidth) * 64, FT_STROKER_LINECAP_ROUND,
                     FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph border = stroked.release();
      // Asks for the outside border, which renders as the whole enlarged shape and not as a ring,
      // so it can lie beneath the fill. Success frees the old glyph and replaces border; failure
      // leaves it to be freed below.
      if (FT_Glyph_StrokeBorder(&border, stroker.get(), false, true) == 0) {
        result.outline = RenderGlyph(GlyphHandle(border));
      } else {
        FT_Done_Glyph(border);
      }
    } else if (copy) {
      // Reached with a copy when the stroker could not be made.
      FT_Done_Glyph(copy);
    }
  }
  // Comes last because it consumes the glyph that the outline was copied from.
  result.fill = RenderGlyph(std::move(fill));
  return result;
}

// Gives 0 when the face has no kerning table or the lookup fails, and also when the distance
// rounds to no whole pixel.
int GlyphRasterizer::Kerning(char32_t left, char32_t right) const {
  const FT_Face face = handles_->face.get();
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &delta) !=
      0) {
    return 0;
  }
  return RoundPixels(delta.x);
}

}  // namespace Fontgen
