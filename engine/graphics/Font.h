#pragma once

#include <memory>
#include <string>

#include "engine/graphics/IntRect.h"
#include "engine/graphics/RgbaColor.h"

namespace Lumo {

class Graphics;

// The font every text is measured and drawn with. The base holds the metrics and measures
// everything as 0 and draws nothing; system fonts and image fonts fill it in. There are two
// parallel sets of measuring and drawing operations; both take wide text.
class Font {
 public:
  virtual ~Font() = default;

  virtual int Ascent() const { return ascent_; }
  // The empty part of the ascent above the glyphs.
  virtual int AscentPadding() const { return ascentPadding_; }
  virtual int Descent() const { return height_ - ascent_; }
  virtual int Height() const { return height_; }
  virtual int LineSpacingOffset() const { return lineSpacingOffset_; }
  // The distance between two baselines.
  virtual int LineSpacing() const { return height_ + lineSpacingOffset_; }

  virtual int MeasureText(const std::wstring& text) const;
  virtual int MeasureChar(wchar_t character) const;
  // The width of a character after the previous one; the base ignores the previous one.
  virtual int MeasureCharAfter(wchar_t character, wchar_t previous) const;
  virtual int MeasureTextW(const std::wstring& text) const;
  virtual int MeasureCharW(wchar_t character) const;
  virtual int MeasureCharAfterW(wchar_t character, wchar_t previous) const;

  // Draws the text with its baseline at y starting at x, both moved by the context's
  // origin, in the colour, clipped to the rectangle (the context's clip).
  virtual void RenderText(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                          const IntRect& clip);
  virtual void RenderTextW(Graphics& graphics, int x, int y, const std::wstring& text, const RgbaColor& colour,
                           const IntRect& clip);

  virtual std::unique_ptr<Font> Clone() const = 0;

 protected:
  int ascent_ = 0;
  int ascentPadding_ = 0;
  int height_ = 0;
  int lineSpacingOffset_ = 0;
};

}  // namespace Lumo
