/*
 * Handles focus, pointer selection, scrolling and painting for a one-line text field. The cursor
 * and anchor are character indices that bound the selection, with an anchor of -1 when there is
 * none, and firstVisible is the index where the shown text starts. Pointer events set these
 * indices and then scroll the cursor into view, while Paint turns them into pixel positions. Typed
 * characters and accepted keys both go to ApplyKey.
 */
#include "engine/widgets/EditWidget.h"

#include <algorithm>
#include <cstdlib>

#include "engine/graphics/Graphics.h"
#include "engine/resources/SysFont.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/WidgetHost.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {

namespace {

// The text's inset from the left and right edges.
constexpr int kTextInset = 4;
// The width of the caret bar.
constexpr int kCaretWidth = 2;
// The system caret stays this far inside the window.
constexpr int kCaretMargin = 10;

}  // namespace

EditWidget::EditWidget(int editId, EditListener* editListener) : id(editId), listener(editListener) {
  static const int kColours[][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};
  SetPaletteRGB(kColours, 5);
}

void EditWidget::EnsureFont() {
  if (!font) {
    font = std::make_unique<SysFont>(SysFont::kStandardDotsPerInch, "Arial Unicode MS", 10, kAnsiCharset, false, false,
                                     false);
  }
}

// The mask has one character for each real one, so an index into the text is also valid in the
// shown string.
std::wstring EditWidget::ShownText() const { return passwordChar ? std::wstring(text.size(), passwordChar) : text; }

// Returns 0 for an empty or reversed span, or before a font exists. An end beyond the text is cut
// off by substr.
int EditWidget::MeasureSpan(int from, int to) const {
  if (!font || to <= from) return 0;
  const std::wstring shown = ShownText();
  const size_t start = std::min(static_cast<size_t>(std::max(from, 0)), shown.size());
  return font->MeasureText(shown.substr(start, static_cast<size_t>(to - from)));
}

void EditWidget::UseFont(const Font& newFont, const Font* limitFont) {
  font = newFont.Clone();
  widthLimitFonts.clear();
  if (limitFont) widthLimitFonts.emplace_back(limitFont->Clone(), -1);
}

void EditWidget::ReplaceText(const std::wstring& newText, bool showFromStart) {
  text = newText;
  cursor = static_cast<int>(text.size());
  // An anchor of 0 with the cursor at the end spans the whole new text. The cursor has to be set
  // before ScrollToCursor reads it.
  anchor = 0;
  if (showFromStart) {
    firstVisible = 0;
  } else {
    ScrollToCursor(true);
  }
  Invalidate();
}

bool EditWidget::IsWordChar(wchar_t character) const {
  // The last range holds the Cyrillic letters from U+0410 to U+044F.
  return (character >= L'A' && character <= L'Z') || (character >= L'a' && character <= L'z') ||
         (character >= L'0' && character <= L'9') || character == L'_' || (character >= 0x0410 && character <= 0x044F);
}

int EditWidget::CharIndexAt(int px, int) {
  const int length = static_cast<int>(text.size());
  int index = 0;
  for (int i = firstVisible; i < length; ++i) {
    // The boundary between two indices lies at the middle of a character. With characters 10 wide
    // and nothing scrolled, the first middle is 5, so px 9 gives index 0 and px 10 gives index 1.
    const int middle = (MeasureSpan(firstVisible, i) + MeasureSpan(firstVisible, i + 1)) / 2;
    if (px >= middle + kTextInset + 1) index = i + 1;
  }
  return index;
}

// Ends once the first visible character can go no further, so a field narrower than its
// widest character does not loop.
void EditWidget::ScrollToCursor(bool bigSteps) {
  const int step = bigSteps ? 10 : 1;
  while (cursor < firstVisible) {
    firstVisible = std::max(0, firstVisible - step);
    Invalidate();
  }
  if (!font || width < 2 * kTextInset + 1) return;
  const int length = static_cast<int>(text.size());
  // A field 108 wide leaves 100 for text. With characters 10 wide, the cursor at 12 and small
  // steps, firstVisible goes from 0 to 3, where 120 - 30 = 90 fits.
  while (MeasureSpan(0, cursor) - MeasureSpan(0, firstVisible) >= width - 2 * kTextInset) {
    const int next = std::min(firstVisible + step, length - 1);
    if (next <= firstVisible) break;
    firstVisible = next;
    Invalidate();
  }
}

// The anchor moves back and the cursor forward over word characters, and the cursor ends one past
// the last. In "ab cd" a cursor of 4 gives anchor 3 and cursor 5. Reading the masked text keeps a
// password's word limits from showing. At the end of the text nothing changes.
void EditWidget::SelectWordAtCursor() {
  const std::wstring shown = ShownText();
  const int length = static_cast<int>(shown.size());
  if (cursor >= length) return;
  anchor = cursor;
  while (anchor > 0 && IsWordChar(shown[static_cast<size_t>(anchor - 1)])) --anchor;
  while (cursor < length - 1 && IsWordChar(shown[static_cast<size_t>(cursor + 1)])) ++cursor;
  if (cursor < length) ++cursor;
}

// A translucent field repaints what lies behind it.
void EditWidget::Invalidate() {
  WidgetContainer* const parent = Parent();
  if (!parent) {
    dirty = true;
  } else if (PaletteEntry(kBackgroundColour).alpha == 255) {
    parent->InvalidateChild(this);
  } else {
    parent->InvalidateChildFully(this);
  }
}

void EditWidget::SetBounds(int newX, int newY, int newWidth, int newHeight) {
  Widget::SetBounds(newX, newY, newWidth, newHeight);
  ScrollToCursor(false);
}

bool EditWidget::TakesFocus() const { return true; }

bool EditWidget::KeyHeld(int keyCode) const { return Manager() && Manager()->keyTable[static_cast<size_t>(keyCode)]; }

void EditWidget::PlaceSystemCaret(bool show) {
  WidgetHost* const host = Host();
  WidgetManager* const manager = Manager();
  if (!host || !manager) return;
  const IntPoint origin = ScreenOrigin();
  const int caretX = std::max(kCaretMargin, std::min(origin.x, manager->width - kCaretMargin));
  const int caretY = std::max(kCaretMargin, std::min(origin.y, manager->height - kCaretMargin));
  if (show) {
    host->ShowSystemCaret(caretX, caretY);
  } else {
    host->PlaceSystemCaret(caretX, caretY);
  }
}

void EditWidget::OnFocusGained() {
  hasFocus = true;
  if (Manager() && Host() && Host()->TabletMode()) PlaceSystemCaret(true);
  caretShown = true;
  blinkCounter = 0;
  Invalidate();
}

void EditWidget::OnFocusLost() {
  hasFocus = false;
  if (Manager() && Host() && Host()->TabletMode()) Host()->HideSystemCaret();
  caretShown = false;
  Invalidate();
}

void EditWidget::Tick() {
  Widget::Tick();
  if (!hasFocus) return;
  if (Host() && Host()->TabletMode()) PlaceSystemCaret(false);
  // The count must exceed the period, so a period of 40 flips the caret on the 41st tick.
  if (++blinkCounter > blinkPeriod) {
    Invalidate();
    blinkCounter = 0;
    caretShown = !caretShown;
  }
}

void EditWidget::OnChar(wchar_t typed) { ApplyKey(0, typed); }

// Letters arrive as characters; the other keys are offered to the listener first.
void EditWidget::OnKeyPressed(int keyCode) {
  const bool letter = keyCode >= 'A' && keyCode <= 'Z';
  if (!letter && (!listener || listener->AcceptsEditKey(id, keyCode))) ApplyKey(keyCode, 0);
  // The base class hears of every key press, including letters and keys the listener refused.
  Widget::OnKeyPressed(keyCode);
}

void EditWidget::OnPointerEnter() {
  if (WidgetHost* const host = Host()) host->ChooseCursor(3);
}

void EditWidget::OnPointerLeave() {
  if (WidgetHost* const host = Host()) host->ChooseCursor(0);
}

void EditWidget::OnButtonDown(int px, int py, int button, int clicks) {
  Widget::OnButtonDown(px, py, button, clicks);
  // Clears the old selection. OnPointerDrag sees the -1 and anchors a new one at the cursor set
  // here, so a plain click selects nothing.
  anchor = -1;
  cursor = CharIndexAt(px, py);
  if (clicks > 1) {
    wordDrag = true;
    SelectWordAtCursor();
  }
  Invalidate();
  ScrollToCursor(false);
}

void EditWidget::OnPointerDrag(int px, int py) {
  if (anchor == -1) anchor = cursor;
  cursor = CharIndexAt(px, py);
  Invalidate();
  ScrollToCursor(false);
}

void EditWidget::OnButtonUp(int px, int py, int, int) {
  // A drag that returns to its starting point leaves no empty selection behind.
  if (anchor == cursor) anchor = -1;
  // After a multiple click the word under the release point is selected, replacing whatever the
  // drag had marked.
  if (wordDrag) {
    anchor = -1;
    cursor = CharIndexAt(px, py);
    wordDrag = false;
    SelectWordAtCursor();
  }
  Invalidate();
}

void EditWidget::Paint(Graphics& graphics) {
  EnsureFont();
  graphics.SetPaintColor(PaletteEntry(kBackgroundColour));
  graphics.PaintBox(0, 0, width, height);
  // The start is limited to the text's length because substr throws when it lies beyond the end.
  const std::wstring shown = ShownText().substr(std::min(static_cast<size_t>(firstVisible), text.size()));
  const int textTop = (height - font->Height()) / 2;
  const int baseline = textTop + font->Ascent();

  // The clip is narrowed on a copy, which leaves the original free to draw the outline across the
  // full width later.
  Graphics plain(graphics);
  plain.UseFont(font.get());
  plain.NarrowClip(kTextInset, 0, width - 2 * kTextInset, height);
  plain.SetPaintColor(PaletteEntry(kTextColour));
  plain.PaintText(shown, kTextInset, baseline);

  const int scrolled = MeasureSpan(0, firstVisible);
  int caret = MeasureSpan(0, cursor) - scrolled;
  // Without a selection the marked span is the caret bar itself. At pixel 30 it runs from 30 to
  // 32, and when the caret is hidden the next line moves its start to 32, leaving a span of zero
  // width.
  int other = HasSelection() ? MeasureSpan(0, anchor) - scrolled : caret + kCaretWidth;
  if (!caretShown) caret += kCaretWidth;
  const int limit = width - 2 * kTextInset;
  caret = std::max(0, std::min(caret, limit));
  other = std::max(0, std::min(other, limit));
  Graphics marked(graphics);
  marked.UseFont(font.get());
  marked.NarrowClip(std::min(caret, other) + kTextInset, textTop, std::abs(other - caret), font->Height());
  if (hasFocus || showSelectionWithoutFocus) {
    marked.SetPaintColor(PaletteEntry(kSelectionColour));
    marked.PaintBox(std::min(caret, other) + kTextInset, textTop, std::abs(other - caret), font->Height());
    marked.SetPaintColor(PaletteEntry(kSelectedTextColour));
  } else {
    marked.SetPaintColor(PaletteEntry(kTextColour));
  }
  // The same text is drawn again at the same place, but clipped to the marked span, so only the
  // characters or parts of them inside it change colour.
  marked.PaintText(shown, kTextInset, baseline);

  graphics.SetPaintColor(PaletteEntry(kOutlineColour));
  graphics.PaintBoxOutline(0, 0, width - 1, height - 1);
}

}  // namespace Lumo
