// Text through the context's font: plain strings, strings with caret colour tags and
// justification, and word-wrapped text.
//
// Tags: ^RRGGBB^ takes that red, green and blue (hex; any other character counts as 0),
// ^oldclr^ goes back to the reset colour's, ^^ is one caret. A tag takes no room and keeps
// the current alpha.
#include <cmath>

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"

namespace Lumo {

namespace {

constexpr int kTagLength = 8;

int HexDigit(wchar_t character) {
  if (character >= L'0' && character <= L'9') return character - L'0';
  if (character >= L'a' && character <= L'f') return character - L'a' + 10;
  if (character >= L'A' && character <= L'F') return character - L'A' + 10;
  return 0;
}

// The red, green and blue a tag starting at the caret at `at` stands for.
RgbaColor TagColour(const std::wstring& text, size_t at, const RgbaColor& reset) {
  if (text[at + 1] == L'o') return text.compare(at + 1, 6, L"oldclr") == 0 ? reset : RgbaColor();
  const auto byte = [&](size_t offset) { return HexDigit(text[at + offset]) * 16 + HexDigit(text[at + offset + 1]); };
  return RgbaColor(byte(1), byte(3), byte(5));
}

}  // namespace

void Graphics::PaintText(const std::wstring& text, int x, int y) {
  if (font) font->RenderText(*this, x, y, text, colour, clip);
}

int Graphics::PaintTaggedText(const std::wstring& text, int x, int y, int width, int justification, bool draw,
                              int first, int count, int resetColour) {
  if (!font) return 0;
  if (resetColour == -1) resetColour = static_cast<int>(colour.ToPacked());
  const RgbaColor reset(static_cast<uint32_t>(resetColour));
  if (draw && (justification == 0 || justification == 1)) {
    const int measured = PaintTaggedText(text, x, y, width, justification, false, first, count, resetColour);
    x += justification == 0 ? (width - measured) / 2 : width - measured;
  }
  const size_t length = text.size();
  const size_t start = first < 0 ? 0 : static_cast<size_t>(first);
  const size_t end = count < 0 || start + count > length ? length : start + count;

  std::wstring segment;
  int sum = 0;
  for (size_t i = start; i < end;) {
    if (text[i] != L'^' || !colourTags) {
      segment += text[i++];
    } else if (i + 1 < end && text[i + 1] == L'^') {
      segment += L'^';
      i += 2;
    } else if (end - i < kTagLength) {
      break;
    } else {
      if (draw) {
        if (!segment.empty()) font->RenderText(*this, x + sum, y, segment, colour, clip);
        const RgbaColor tag = TagColour(text, i, reset);
        colour = RgbaColor(tag.red, tag.green, tag.blue, colour.alpha);
      }
      sum += font->MeasureText(segment);
      segment.clear();
      i += kTagLength;
    }
  }
  if (draw && !segment.empty()) font->RenderText(*this, x + sum, y, segment, colour, clip);
  return sum + font->MeasureText(segment);
}

int Graphics::PaintWrappedText(const IntRect& rect, const std::wstring& text, int lineSpacing, int justification,
                               int* maxWidth, int characterLimit, int* lineWidth) {
  if (!font) return 0;
  const RgbaColor saved = colour;
  // Opaque white with its alpha bits would read as -1, "the current colour".
  const int resetColour = static_cast<int>(colour.alpha == 255 ? colour.ToPacked() & 0x00FFFFFFu : colour.ToPacked());
  if (lineSpacing == -1) lineSpacing = font->LineSpacing();
  int baseline = font->Ascent() - font->AscentPadding();
  int currentWidth = lineWidth ? *lineWidth : 0;
  int xOffset = currentWidth;
  const size_t length = text.size();
  const size_t limit = characterLimit < 0 ? length : static_cast<size_t>(characterLimit);
  size_t lineStart = 0;
  size_t lastBreak = std::wstring::npos;
  wchar_t previous = 0;
  int widest = 0;
  bool stopped = false;

  // A line runs to `end` unless the character limit cuts it shorter; false when the limit
  // leaves nothing of it, which ends the whole text.
  const auto lineEnd = [&](size_t end, size_t& cut) {
    if (limit >= end) {
      cut = end;
      return true;
    }
    cut = limit;
    return limit > lineStart;
  };
  const auto drawWholeLine = [&](size_t end) {
    const int drawn = PaintTaggedText(text.substr(lineStart, end - lineStart), rect.x + xOffset, rect.y + baseline,
                                      rect.width, justification, true, 0, -1, resetColour);
    if (lineWidth) *lineWidth = drawn;
    return drawn;
  };

  size_t i = 0;
  while (i < length) {
    const wchar_t character = text[i];
    wchar_t measured = character;
    if (character == L' ') {
      lastBreak = i;
    } else if (character == L'\n') {
      lastBreak = i;
      currentWidth = rect.width + 1;  // forces the break
      ++i;
    } else if (character == L'^' && colourTags && i + 1 < length) {
      if (text[i + 1] != L'^') {
        i += kTagLength;
        continue;
      }
      ++i;
      measured = text[i];
    }
    currentWidth += font->MeasureCharAfter(measured, previous);
    previous = measured;
    if (currentWidth <= rect.width) {
      if (character != L'\n') ++i;
      continue;
    }

    int thisLineWidth;
    size_t cut;
    if (lastBreak == std::wstring::npos) {
      if (i == lineStart) ++i;  // every line holds at least one character
      if (!lineEnd(i, cut)) {
        stopped = true;
        break;
      }
      thisLineWidth = drawWholeLine(cut);
      lineStart = i;
    } else {
      if (!lineEnd(lastBreak, cut)) {
        stopped = true;
        break;
      }
      const int baselineOnScreen = static_cast<int>(rect.y + baseline + originY);
      const bool visible = baselineOnScreen >= clip.y && baselineOnScreen < clip.y + clip.height + lineSpacing;
      // A line off the clip is only measured. Either way the line counts with the width of
      // what it shows: the break and what followed it are on the next line.
      thisLineWidth = PaintTaggedText(text.substr(lineStart, cut - lineStart), rect.x + xOffset, rect.y + baseline,
                                      rect.width, justification, visible, 0, -1, resetColour);
      i = lastBreak + 1;
      if (character != L'\n') {
        while (i < length && text[i] == L' ') ++i;
      }
      lineStart = i;
    }
    widest = std::max(widest, thisLineWidth);
    currentWidth = 0;
    previous = 0;
    xOffset = 0;
    lastBreak = std::wstring::npos;
    baseline += lineSpacing;
  }

  if (!stopped && lineStart < length) {
    size_t cut;
    if (lineEnd(length, cut)) {
      widest = std::max(widest, drawWholeLine(cut));
      baseline += lineSpacing;
    }
  }
  if (!stopped && length > 0 && text[length - 1] == L'\n') {
    baseline += lineSpacing;
    if (lineWidth) *lineWidth = 0;
  }
  colour = saved;
  if (maxWidth) *maxWidth = widest;
  return baseline + font->Descent() - lineSpacing;
}

int Graphics::PaintWrappedTextAtBaseline(const std::wstring& text, int x, int y, int width, int lineSpacing,
                                         int justification, int* maxWidth) {
  if (!font) return 0;
  return PaintWrappedText({x, y - font->Ascent() + font->AscentPadding(), width, 0}, text, lineSpacing, justification,
                          maxWidth, -1, nullptr);
}

int Graphics::MeasureWrappedTextHeight(int width, const std::wstring& text, int lineSpacing, int* maxWidth) {
  Graphics measuring(nullptr);
  measuring.UseFont(font);
  return measuring.PaintWrappedText({0, 0, width, 0}, text, lineSpacing, -1, maxWidth, -1, nullptr);
}

}  // namespace Lumo
