/*
 * Supplies the behaviour that controls share: bounds, visibility, enabling, palette, tab focus,
 * and helpers that paint text and numbers. Clicks arrive as one code in OnClickDown and OnClickUp,
 * which unpack it and call the button hooks, so a control can override either level. Changes of
 * bounds, visibility or enabled state request a repaint and have the manager, if there is one,
 * bring its hover state up to date. Without a manager the state still changes and that step is
 * left out.
 */
#include "engine/widgets/Widget.h"

#include <algorithm>
#include <cstdlib>

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/ControlCharacter.h"
#include "engine/widgets/WidgetHost.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {

namespace {

// Colour tags in widget text are always honoured.
constexpr bool kWidgetColourTags = true;

// Sets the graphics' colour-tag flag for the length of one call.
class ColourTagScope {
 public:
  // Remembers the flag found on entry, so the destructor puts it back on every way out of the
  // caller.
  explicit ColourTagScope(Graphics& graphics) : graphics_(graphics), previous_(graphics.colourTags) {
    graphics.SetColourTags(kWidgetColourTags);
  }
  ~ColourTagScope() { graphics_.SetColourTags(previous_); }
  // A copy would restore the flag a second time, possibly after someone else had changed it.
  ColourTagScope(const ColourTagScope&) = delete;
  ColourTagScope& operator=(const ColourTagScope&) = delete;

 private:
  Graphics& graphics_;
  bool previous_;
};

}  // namespace

PointerButton PointerButton::FromClickCode(int clickCode) {
  // Must come before the test for non-negative codes, which would make 3 a left triple click. A
  // code of -2 falls through to the last line and becomes button 1 with two clicks.
  if (clickCode == 3) return {2, 1};
  if (clickCode >= 0) return {0, clickCode};
  return {1, -clickCode};
}

WidgetHost* Widget::Host() const { return Manager() ? Manager()->Host() : nullptr; }

void Widget::OnZOrderChanged() {}

void Widget::SetShown(bool shown) {
  if (visible == shown) return;
  visible = shown;
  if (shown) {
    Invalidate();
  } else {
    InvalidateFully();
  }
  // The widget under a resting pointer can change here without any pointer movement.
  if (Manager()) Manager()->RecheckHover();
}

void Widget::SetPaletteRGBA(const int (*colours)[4], int count) {
  // Clearing first drops the entries of a longer earlier palette; SetPaletteEntry then grows it
  // again from empty.
  palette.clear();
  for (int i = 0; i < count; ++i) {
    SetPaletteEntry(i, RgbaColor(colours[i][0], colours[i][1], colours[i][2], colours[i][3]));
  }
  Invalidate();
}

void Widget::SetPaletteRGB(const int (*colours)[3], int count) {
  palette.clear();
  for (int i = 0; i < count; ++i) SetPaletteEntry(i, RgbaColor(colours[i][0], colours[i][1], colours[i][2]));
  Invalidate();
}

void Widget::SetPaletteEntry(int index, const RgbaColor& colour) {
  if (index < 0) return;
  // Writing index 5 into a palette of two entries makes it six long, with 2 to 4 opaque black.
  if (static_cast<size_t>(index) >= palette.size()) palette.resize(static_cast<size_t>(index) + 1, kOpaqueBlack);
  palette[static_cast<size_t>(index)] = colour;
  Invalidate();
}

RgbaColor Widget::PaletteEntryOr(int index, const RgbaColor& fallback) const {
  if (index < 0 || static_cast<size_t>(index) >= palette.size()) return fallback;
  return palette[static_cast<size_t>(index)];
}

const RgbaColor& Widget::PaletteEntry(int index) const {
  // Static, because the function returns a reference that must outlive the call. A reference to a
  // real entry lasts only until the palette is cleared or reallocated.
  static const RgbaColor kBlack = kOpaqueBlack;
  if (index < 0 || static_cast<size_t>(index) >= palette.size()) return kBlack;
  return palette[static_cast<size_t>(index)];
}

void Widget::SetInactive(bool inactive) {
  if (disabled == inactive) return;
  disabled = inactive;
  WidgetManager* const manager = Manager();
  // The disabled flag is already set at this point, so the manager sees the new state while it
  // lets go of the widget.
  if (inactive && manager) manager->ForgetWidget(this);
  Invalidate();
  // A pointer that already rests on the widget sends no move when it is enabled, so hover is
  // tracked again from the last known position.
  if (!inactive && manager && ContainsPoint(manager->lastPointerX, manager->lastPointerY)) {
    manager->TrackHover(manager->lastPointerX, manager->lastPointerY);
  }
}

void Widget::ShowHandCursor(bool show) {
  if (WidgetHost* const host = Host()) host->ChooseCursor(show ? 1 : 0);
}

void Widget::SetBoundsRect(const IntRect& bounds) { SetBounds(bounds.x, bounds.y, bounds.width, bounds.height); }

void Widget::SetBounds(int newX, int newY, int newWidth, int newHeight) {
  if (x == newX && y == newY && width == newWidth && height == newHeight) return;
  // The old area has to be invalidated before the fields change and the new one after, since both
  // calls work from the current bounds.
  InvalidateFully();
  x = newX;
  y = newY;
  width = newWidth;
  height = newHeight;
  Invalidate();
  if (Manager()) Manager()->RecheckHover();
}

void Widget::MoveTo(int newX, int newY) { SetBounds(newX, newY, width, height); }

bool Widget::TakesFocus() const { return takesFocus; }

void Widget::PaintOverlayAt(Graphics& graphics, int) { PaintOverlay(graphics); }

void Widget::PaintOverlay(Graphics&) {}

void Widget::QueueOverlay(int overlayPriority) {
  if (Manager()) Manager()->QueueOverlay(this, overlayPriority);
}

void Widget::OnFocusGained() { hasFocus = true; }

void Widget::OnFocusLost() { hasFocus = false; }

void Widget::OnChar(wchar_t) {}

void Widget::OnKeyPressed(int keyCode) {
  WidgetManager* const manager = Manager();
  if (keyCode != Platform::kVkTab || !manager) return;
  // Without a neighbour on that side the focus stays where it is.
  Widget* const target = manager->keyTable[Platform::kVkShift] ? previousTab : nextTab;
  if (target) manager->MoveFocusTo(target);
}

void Widget::OnKeyReleased(int) {}

void Widget::OnPointerEnter() {}

void Widget::OnPointerLeave() {}

void Widget::OnPointerMove(int, int) {}

void Widget::OnButtonDown(int px, int py, int, int clicks) {
  // The second press of a double click leaves the recorded point alone.
  if (clicks != 1) return;
  singleClickX = px;
  singleClickY = py;
}

void Widget::OnClickDown(int px, int py, int clickCode) {
  const PointerButton button = PointerButton::FromClickCode(clickCode);
  OnButtonDown(px, py, button.button, button.clicks);
}

void Widget::OnButtonUp(int, int, int, int) {}

void Widget::OnClickUp(int px, int py, int clickCode) {
  // The plain release hook runs before the one with button and count, and both run for every
  // release.
  OnPointerUp(px, py);
  const PointerButton button = PointerButton::FromClickCode(clickCode);
  OnButtonUp(px, py, button.button, button.clicks);
}

void Widget::OnPointerUp(int, int) {}

void Widget::OnPointerDrag(int, int) {}

void Widget::OnWheel(int) {}

bool Widget::HitsPoint(int, int) const { return true; }

IntRect Widget::PaintCentredLineShadowed(Graphics& graphics, int baseline, const std::wstring& text,
                                         const RgbaColor& main, const RgbaColor& shadow, const IntPoint& shadowOffset) {
  Font* const font = graphics.FontInUse();
  if (!font) return IntRect();
  const int textWidth = font->MeasureText(text);
  const int left = (width - textWidth) / 2;
  // The shadow goes first so that the main text lies over it where they overlap.
  graphics.SetPaintColor(shadow);
  graphics.PaintText(text, left + shadowOffset.x, baseline + shadowOffset.y);
  graphics.SetPaintColor(main);
  graphics.PaintText(text, left, baseline);
  // The rectangle covers both copies of the text. With left 40, text width 60 and a shadow offset
  // of -2 it starts at 38 and is 62 wide.
  return IntRect(left + std::min(shadowOffset.x, 0), baseline + std::min(shadowOffset.y, 0) - font->Ascent(),
                 textWidth + std::abs(shadowOffset.x), font->Height() + std::abs(shadowOffset.y));
}

IntRect Widget::PaintCentredLine(Graphics& graphics, int baseline, const std::wstring& text) {
  Font* const font = graphics.FontInUse();
  if (!font) return IntRect();
  const int textWidth = font->MeasureText(text);
  const int left = (width - textWidth) / 2;
  graphics.PaintText(text, left, baseline);
  return IntRect(left, baseline - font->Ascent(), textWidth, font->Height());
}

int Widget::PaintTextSpan(Graphics& graphics, const std::wstring& text, int px, int py, int spanWidth,
                          int justification, bool draw, int first, int count, int resetColour) {
  const ColourTagScope tags(graphics);
  return graphics.PaintTaggedText(text, px, py, spanWidth, justification, draw, first, count, resetColour);
}

int Widget::PaintWrapped(Graphics& graphics, const IntRect& rect, const std::wstring& text, int lineSpacing,
                         int justification) {
  const ColourTagScope tags(graphics);
  return graphics.PaintWrappedText(rect, text, lineSpacing, justification, nullptr, -1, nullptr);
}

int Widget::WrappedHeight(Graphics& graphics, int wrapWidth, const std::wstring& text, int lineSpacing) {
  return graphics.MeasureWrappedTextHeight(wrapWidth, text, lineSpacing, nullptr);
}

int Widget::DigitCount(int number) {
  int digits = 1;
  // The power needs the wider type: for a ten-digit number it reaches 10,000,000,000 before the
  // loop ends, which a 32-bit int cannot hold. Zero counts as one digit.
  for (long long power = 10; power <= number; power *= 10) ++digits;
  return digits;
}

void Widget::PaintNumberFromStrip(Graphics& graphics, int number, int px, int py, Image& strip, int spacing) {
  if (number < 0) return;
  const int cellWidth = strip.PixelWidth() / 10;
  const int digits = DigitCount(number);
  // Becomes the place value of the leading digit: 507 starts at 100, and the loop then yields 5, 0
  // and 7.
  int divisor = 1;
  for (int i = 1; i < digits; ++i) divisor *= 10;
  for (int i = 0; i < digits; ++i, divisor /= 10) {
    const int digit = number / divisor % 10;
    const int cellX = px + i * (cellWidth + spacing);
    // Each digit needs a fresh copy, because clips only narrow and the cell of the previous digit
    // would cut this one away.
    Graphics digitGraphics(graphics);
    digitGraphics.NarrowClip(cellX, py, cellWidth, strip.PixelHeight());
    // The whole strip is shifted left until the wanted cell lies in the clip: digit 7 with cells
    // of 12 pixels moves it by 84.
    digitGraphics.PaintImage(strip, cellX - cellWidth * digit, py);
  }
}

// The right and bottom edges are outside: x 10 with width 5 contains 10 to 14, and a widget
// without size contains nothing.
bool Widget::ContainsPoint(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }

IntRect Widget::InnerRect() const {
  // The result stays in the parent's coordinates. A width of 100 with insets of 10 left and 5
  // right gives 85, starting 10 further in.
  return IntRect(x + insets.left, y + insets.top, width - insets.left - insets.right,
                 height - insets.top - insets.bottom);
}

}  // namespace Lumo
