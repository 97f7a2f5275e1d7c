#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/graphics/Font.h"
#include "platform/SystemFont.h"

namespace Lumo {

// Character sets a system font may be asked for. The faces are Unicode faces, so the set
// only travels with the font's description.
enum FontCharacterSet : int {
  kAnsiCharset = 0,
  kDefaultCharset = 1,
};

// A font of the system, found by face name (the platform layer substitutes its own faces
// for the original platform's names) and drawn anti-aliased into any image. The size is a
// character height in points at a screen resolution; the ascent and height come from the
// face, ascent padding and line-spacing offset stay 0. Glyph bitmaps are cached per font,
// and text measures in the same whole-pixel advances it is drawn with.
//
// A font whose face cannot be found measures 0 and draws nothing. A character the face has
// no glyph for measures 0 and is not drawn.
class SysFont : public Font {
 public:
  // The resolution the second constructor assumes, and the screen's.
  static constexpr int kStandardDotsPerInch = 96;

  // Sized for a screen of that many dots per inch.
  SysFont(int dotsPerInch, const std::string& faceName, int pointSize, int characterSet, bool bold, bool italic,
          bool underline);
  // Sized for 96 dots per inch, in the ANSI character set.
  SysFont(const std::string& faceName, int pointSize, bool bold, bool italic, bool underline);
  // Opens its own face from the other's description.
  SysFont(const SysFont& other);
  SysFont& operator=(const SysFont&) = delete;
  ~SysFont() override;

  int MeasureText(const std::wstring& text) const override;
  int MeasureTextW(const std::wstring& text) const override;
  // The baseline lies at y + 1 (the text's top edge at y - ascent + 1), both moved by the
  // context's origin. Drawn in the colour's red, green and blue, opaque, within the clip;
  // the context's scale, colour and blend mode do not apply.
  void RenderText(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                  const IntRect& clip) override;
  void RenderTextW(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                   const IntRect& clip) override;
  std::unique_ptr<Font> Clone() const override;

  const std::string& FaceName() const { return faceName_; }
  // The character height in pixels: the point size at the resolution, rounded.
  int PixelSize() const { return pixelSize_; }
  int CharacterSet() const { return characterSet_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }
  bool Underline() const { return underline_; }

 private:
  void OpenFace();
  const Platform::GlyphBitmap& Glyph(wchar_t character) const;

  std::string faceName_;
  int pixelSize_;
  int characterSet_;
  bool bold_;
  bool italic_;
  bool underline_;
  std::unique_ptr<Platform::SystemFontFace> face_;
  mutable std::unordered_map<wchar_t, Platform::GlyphBitmap> glyphs_;
};

}  // namespace Lumo
