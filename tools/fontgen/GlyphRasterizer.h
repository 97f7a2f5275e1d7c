#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fontgen {

// One glyph as an 8-bit coverage bitmap, placed relative to the pen on the baseline.
struct GlyphBitmap {
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;  // rows x width
};

struct RasterizedGlyph {
  char32_t character = 0;
  int advance = 0;
  GlyphBitmap fill;
  GlyphBitmap outline;  // empty without an outline
};

// Vertical metrics in whole pixels.
struct FaceMetrics {
  int ascent = 0;
  int descent = 0;
  int lineSpacing = 0;
};

// A TrueType face opened with FreeType at one pixel size (the em height), hinted and
// anti-aliased; outlines are the glyph's outer border stroked with round joins.
class GlyphRasterizer {
 public:
  // Null, with the reason in `error`, when the face cannot be opened at that size.
  static std::unique_ptr<GlyphRasterizer> Open(const std::string& facePath, int pixelSize, std::string& error);
  ~GlyphRasterizer();
  GlyphRasterizer(const GlyphRasterizer&) = delete;
  GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

  // Family and style, as the face names itself.
  std::string FaceName() const;
  FaceMetrics Metrics() const;
  bool HasGlyph(char32_t character) const;
  // The glyph with an outline of that width in pixels (none for 0).
  RasterizedGlyph Render(char32_t character, int outlineWidth) const;
  // The extra advance of `right` after `left`, in whole pixels.
  int Kerning(char32_t left, char32_t right) const;

 private:
  struct Handles;

  explicit GlyphRasterizer(std::unique_ptr<Handles> handles);

  std::unique_ptr<Handles> handles_;
};

}  // namespace Fontgen
