/*
 * Measures and draws text from glyph bitmaps that the platform face renders on first use and the
 * font then keeps. The constructors store the description first and then open the face from it,
 * which also sets the ascent and height. Measuring and drawing both fetch their bitmaps through
 * Glyph, so the two fill and use the same cache. Drawing clips each glyph to the image and the
 * clip before it hands coverage spans to the destination.
 */
#include "engine/resources/SysFont.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"

namespace Lumo {

namespace {

constexpr int kPointsPerInch = 72;

// value * numerator / denominator rounded half away from zero, without overflow.
int MulDivRounded(int value, int numerator, int denominator) {
  // The product is widened before multiplying so it cannot overflow int. For 11 points at 96 dots
  // per inch it is 1056, and (1056 + 36) / 72 gives 15 pixels.
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

SysFont::SysFont(int dotsPerInch, const std::string& faceName, int pointSize, int characterSet, bool bold, bool italic,
                 bool underline)
    : faceName_(faceName),
      pixelSize_(MulDivRounded(pointSize, dotsPerInch, kPointsPerInch)),
      characterSet_(characterSet),
      bold_(bold),
      italic_(italic),
      underline_(underline) {
  OpenFace();
}

SysFont::SysFont(const std::string& faceName, int pointSize, bool bold, bool italic, bool underline)
    : SysFont(kStandardDotsPerInch, faceName, pointSize, kAnsiCharset, bold, italic, underline) {}

// The face has a single owner and cannot be shared, so the copy opens another one. The glyphs
// already rendered are copied, since the same description produces them.
SysFont::SysFont(const SysFont& other)
    : Font(),
      faceName_(other.faceName_),
      pixelSize_(other.pixelSize_),
      characterSet_(other.characterSet_),
      bold_(other.bold_),
      italic_(other.italic_),
      underline_(other.underline_),
      glyphs_(other.glyphs_) {
  OpenFace();
}

SysFont::~SysFont() = default;

void SysFont::OpenFace() {
  face_ = Platform::SystemFontFace::Open(faceName_, pixelSize_, bold_, italic_);
  // Without a face the ascent and height keep the values the base class gave them.
  if (!face_) return;
  ascent_ = face_->Metrics().ascent;
  height_ = face_->Metrics().ascent + face_->Metrics().descent;
}

// Also caches the blank glyph used when there is no face. The returned reference survives later
// insertions, because an unordered_map never moves its elements when it grows.
const Platform::GlyphBitmap& SysFont::Glyph(wchar_t character) const {
  const auto found = glyphs_.find(character);
  if (found != glyphs_.end()) return found->second;
  Platform::GlyphBitmap glyph;
  if (face_) glyph = face_->RenderGlyph(static_cast<char32_t>(character));
  return glyphs_.emplace(character, std::move(glyph)).first->second;
}

int SysFont::MeasureText(const std::wstring& text) const {
  int width = 0;
  for (const wchar_t character : text) width += Glyph(character).advance;
  return width;
}

int SysFont::MeasureTextW(const std::wstring& text) const { return MeasureText(text); }

void SysFont::RenderText(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                         const IntRect& clip) {
  if (!face_ || text.empty()) return;
  Image& image = *graphics.destination;
  // Limiting the clip to the image's own bounds keeps every span and the underline inside the
  // pixels.
  const IntRect area = clip.Overlap(IntRect(0, 0, image.PixelWidth(), image.PixelHeight()));
  if (area.width <= 0 || area.height <= 0) return;
  const RgbaColor opaque = RgbaColor::WithFullAlpha(colour);
  // The origin is added as a float and the sum is then truncated toward zero to a whole pixel.
  const int left = static_cast<int>(static_cast<float>(x) + graphics.originX);
  const int top = static_cast<int>(static_cast<float>(y - ascent_ + 1) + graphics.originY);
  // With y 20, ascent 12 and no origin offset, top is 9 and the baseline is 21.
  const int baseline = top + ascent_;

  std::vector<RowSpan> spans;
  int pen = left;
  for (const wchar_t character : text) {
    const Platform::GlyphBitmap& glyph = Glyph(character);
    const int glyphX = pen + glyph.left;
    // The bitmap's top counts rows upward from the baseline, so a glyph with top 9 on baseline 21
    // starts at row 12.
    const int glyphY = baseline - glyph.top;
    const int firstColumn = std::max(glyphX, area.x);
    const int endColumn = std::min(glyphX + glyph.width, area.x + area.width);
    const int firstRow = std::max(glyphY, area.y);
    const int endRow = std::min(glyphY + glyph.rows, area.y + area.height);
    if (firstColumn < endColumn && firstRow < endRow) {
      spans.clear();
      for (int row = firstRow; row < endRow; ++row) spans.push_back({row, firstColumn, endColumn - firstColumn});
      // The spans are clipped and in image coordinates, while the coverage holds the whole glyph;
      // its unclipped corner and row width go along to relate the two.
      image.FillCoverageSpans(spans.data(), static_cast<int>(spans.size()), opaque, kBlendNormal, glyph.coverage.data(),
                              glyphX, glyphY, glyph.width);
    }
    // Advances even when the glyph was clipped away, so the following glyphs and the underline
    // keep their places.
    pen += glyph.advance;
  }
  if (underline_) {
    const Platform::FaceMetrics& metrics = face_->Metrics();
    // Drawn after the loop because its width is the distance the pen has travelled.
    const IntRect line =
        IntRect(left, baseline + metrics.underlinePosition, pen - left, metrics.underlineThickness).Overlap(area);
    if (line.width > 0 && line.height > 0) image.FillArea(line, opaque, kBlendNormal);
  }
}

void SysFont::RenderTextW(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                          const IntRect& clip) {
  RenderText(graphics, x, y, text, colour, clip);
}

std::unique_ptr<Font> SysFont::Clone() const { return std::make_unique<SysFont>(*this); }

}  // namespace Lumo
