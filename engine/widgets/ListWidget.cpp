/*
 * Shows rows of text with a hilite under the pointer and a selection, and keeps lists linked as
 * columns of one table in step. Changes to lines, colours, selection and hilite run through
 * ForEachColumn over the whole chain, while SetLineText touches a single column. A button press
 * reports the line that is hilited at that moment. The wheel only writes to the scrollbar;
 * scrollPosition is set in OnScrolled, and Paint derives the rows to draw from it and from the
 * pageLines that SetBounds computes.
 */
#include "engine/widgets/ListWidget.h"

#include <algorithm>
#include <numeric>

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/ListListener.h"
#include "engine/widgets/ScrollbarWidget.h"
#include "engine/widgets/WidgetHost.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {

namespace {

// The inset of the text and the rows from the list's edges.
constexpr int kMargin = 4;
// Lines a wheel event scrolls, whatever the number of notches.
constexpr double kWheelLines = 5.0;

// 16-bit code units in order, a shorter prefix first.
bool KeyBelow(const std::wstring& left, const std::wstring& right) { return left < right; }

}  // namespace

ListWidget::ListWidget(int listId, Font* listFont, ListListener* listListener)
    : id(listId), font(listFont), listener(listListener), lineHeight(listFont ? listFont->Height() : -1) {
  static const int kColours[][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                    {0, 192, 0},     {0, 0, 128},     {255, 255, 255}};
  SetPaletteRGB(kColours, 6);
}

// Works from any column, since it first walks back to the leftmost. The chain must end in null
// both ways, and an action must leave its column alive and linked, because nextColumn is read
// after it runs.
template <typename Action>
void ListWidget::ForEachColumn(Action action) {
  ListWidget* column = this;
  while (column->previousColumn) column = column->previousColumn;
  for (; column; column = column->nextColumn) action(*column);
}

int ListWidget::RowHeight() const {
  if (lineHeight != -1) return lineHeight;
  return font ? font->Height() : 0;
}

int ListWidget::LineCount() const { return static_cast<int>(lines.size()); }

std::wstring ListWidget::LineText(int line) const {
  return ValidLine(line) ? lines[static_cast<size_t>(line)] : std::wstring();
}

void ListWidget::SetLineText(int line, const std::wstring& text) {
  if (!ValidLine(line)) return;
  lines[static_cast<size_t>(line)] = text;
  Invalidate();
}

int ListWidget::FindLine(const std::wstring& text) const {
  const auto found = std::find(lines.begin(), lines.end(), text);
  return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

void ListWidget::ColourLineByText(const std::wstring& text, const RgbaColor& colour) {
  ColourLine(FindLine(text), colour);
}

void ListWidget::ColourLine(int line, const RgbaColor& colour) {
  if (!ValidLine(line)) return;
  ForEachColumn([&](ListWidget& column) {
    if (line < column.LineCount()) column.lineColours[static_cast<size_t>(line)] = colour;
    column.Invalidate();
  });
}

void ListWidget::SelectLine(int line) {
  ForEachColumn([&](ListWidget& column) {
    column.selection = line;
    column.Invalidate();
  });
}

int ListWidget::InsertLine(const std::wstring& text, bool sorted) {
  int at = LineCount();
  if (sorted) {
    // Stops at the first line above the new text, so an equal text goes after its equals: "b" into
    // a, b, c gets index 2. The result is sorted only if the lines already were, in ascending
    // order.
    const auto found =
        std::find_if(lines.begin(), lines.end(), [&](const std::wstring& line) { return KeyBelow(text, line); });
    at = static_cast<int>(found - lines.begin());
  }
  const RgbaColor colour = PaletteEntry(kNewLineColour);
  ForEachColumn([&](ListWidget& column) {
    const size_t index = std::min(static_cast<size_t>(at), column.lines.size());
    // The other columns get a placeholder so that their indexes stay matched; SetLineText on those
    // columns can fill it in.
    column.lines.insert(column.lines.begin() + static_cast<ptrdiff_t>(index), &column == this ? text : L"-");
    column.lineColours.insert(column.lineColours.begin() + static_cast<ptrdiff_t>(index), colour);
    column.Invalidate();
  });
  if (scrollbar) scrollbar->SetMaximum(LineCount());
  return at;
}

// The selection follows its line (and is cleared with it); a hilite past the new end is
// cleared.
void ListWidget::DeleteLine(int line) {
  if (!ValidLine(line)) return;
  ForEachColumn([&](ListWidget& column) {
    if (line < column.LineCount()) {
      column.lines.erase(column.lines.begin() + line);
      column.lineColours.erase(column.lineColours.begin() + line);
    }
    if (column.selection == line) {
      column.selection = -1;
    } else if (column.selection > line) {
      --column.selection;
    }
    if (column.hilite >= column.LineCount()) column.hilite = -1;
    column.Invalidate();
  });
  if (scrollbar) scrollbar->SetMaximum(LineCount());
}

void ListWidget::DeleteAllLines() {
  ForEachColumn([](ListWidget& column) {
    column.lines.clear();
    column.lineColours.clear();
    column.hilite = -1;
    column.selection = -1;
    column.Invalidate();
  });
  if (scrollbar) scrollbar->SetMaximum(0);
}

int ListWidget::PreferredWidth() const {
  int widest = 0;
  if (font) {
    for (const std::wstring& line : lines) widest = std::max(widest, font->MeasureText(line));
  }
  return widest + 16;
}

// At this height SetBounds gives a pageLines equal to the line count: 10 lines of 12 need 128, and
// (128 - 8) / 12 is 10.
int ListWidget::PreferredHeight() const { return RowHeight() * LineCount() + 8; }

// The key starts at this column and recurses to the right; columns to the left are reordered by
// SortLines but have no say in the order.
std::wstring ListWidget::SortKey(int line) const {
  std::wstring key = LineText(line);
  // Zeros on the left make whole numbers sort by value: with width 3, "7" becomes "007" and comes
  // before "012".
  if (static_cast<int>(key.size()) < sortKeyWidth) key.insert(0, static_cast<size_t>(sortKeyWidth) - key.size(), L'0');
  if (nextColumn) key = nextColumnKeyFirst ? nextColumn->SortKey(line) + key : key + nextColumn->SortKey(line);
  return key;
}

void ListWidget::SortLines(bool ascending) {
  const int count = LineCount();
  std::vector<std::wstring> keys;
  for (int i = 0; i < count; ++i) keys.push_back(SortKey(i));
  // A stable sort: equal keys keep their order.
  std::vector<size_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // Descending order swaps the operands instead of reversing the result, which keeps equal keys
    // in their original order there too.
    return ascending ? KeyBelow(keys[a], keys[b]) : KeyBelow(keys[b], keys[a]);
  });
  ForEachColumn([&](ListWidget& column) {
    // The order holds line indexes of this list, so a column of another length cannot follow it
    // and stays as it is.
    if (column.LineCount() != count) return;
    std::vector<std::wstring> sortedLines;
    std::vector<RgbaColor> sortedColours;
    for (const size_t from : order) {
      sortedLines.push_back(column.lines[from]);
      sortedColours.push_back(column.lineColours[from]);
    }
    column.lines = std::move(sortedLines);
    column.lineColours = std::move(sortedColours);
    column.Invalidate();
  });
}

void ListWidget::ChooseCursor(int cursor) const {
  if (WidgetHost* const host = Host()) host->ChooseCursor(cursor);
}

void ListWidget::SetHilite(int line) {
  ForEachColumn([&](ListWidget& column) {
    const int old = column.hilite;
    column.hilite = line;
    if (old != line && column.listener) column.listener->OnListHiliteMoved(column.id, old, line);
    column.Invalidate();
  });
}

void ListWidget::OnPointerMove(int, int py) {
  const int row = RowHeight();
  int line = -1;
  if (row > 0) {
    line = static_cast<int>(static_cast<double>(py - kMargin) / row + scrollPosition);
    if (!ValidLine(line)) line = -1;
  }
  if (line != hilite) SetHilite(line);
  ChooseCursor(hilite >= 0 && handCursorOverLines ? 1 : 0);
}

void ListWidget::OnPointerLeave() {
  SetHilite(-1);
  ChooseCursor(0);
}

void ListWidget::OnButtonDown(int px, int py, int button, int clicks) {
  Widget::OnButtonDown(px, py, button, clicks);
  if (hilite >= 0 && listener) listener->OnListLineClicked(id, hilite, clicks);
}

void ListWidget::OnWheel(int delta) {
  if (!scrollbar || delta == 0) return;
  scrollbar->SetScrollValue(scrollbar->value + (delta > 0 ? -kWheelLines : kWheelLines));
}

void ListWidget::OnScrolled(int scrollbarId, double value) {
  // The value travels only to the right, so columns to the left of the one called keep their
  // position.
  if (nextColumn) nextColumn->OnScrolled(scrollbarId, value);
  scrollPosition = value;
  Invalidate();
}

void ListWidget::SetBounds(int newX, int newY, int newWidth, int newHeight) {
  Widget::SetBounds(newX, newY, newWidth, newHeight);
  const int row = RowHeight();
  // A page may hold part of a row: height 100 with rows of 12 gives 92 / 12, about 7.67. A list
  // too low for more than one row gets 1.
  pageLines = row > 0 && row + 2 * kMargin < height ? static_cast<double>(height - 2 * kMargin) / row : 1.0;
  if (scrollbar) scrollbar->SetPageLength(pageLines);
}

void ListWidget::OnZOrderChanged() {
  WidgetManager* const manager = Manager();
  if (!manager) return;
  if (nextColumn) manager->PlaceChildAbove(nextColumn, this);
  if (scrollbar) manager->PlaceChildAbove(scrollbar, this);
}

void ListWidget::OnManagerDetached(WidgetManager* oldManager) {
  Widget::OnManagerDetached(oldManager);
  if (listener) listener->OnListClosed(id);
}

// Without a font a list still shows its background, its rows' selection and its outline;
// only the texts are missing.
void ListWidget::Paint(Graphics& graphics) {
  graphics.SetPaintColor(PaletteEntry(kBackgroundColour));
  graphics.PaintBox(0, 0, width, height);
  const int row = RowHeight();
  if (row > 0) {
    // Each copy carries its own clip, so the outline below is not cut. Text stays inside the
    // margin on all sides, while row backgrounds reach the side edges.
    Graphics text(graphics);
    text.NarrowClip(kMargin, kMargin, width - 2 * kMargin, height - 2 * kMargin);
    text.UseFont(font);
    Graphics rows(graphics);
    rows.NarrowClip(0, kMargin, width, height - 2 * kMargin);
    const int first = static_cast<int>(scrollPosition);
    // One row is added for the partly shown one at the bottom: position 2.5 with a page of 7.67
    // ends at 10.17, so rows 2 to 10 are drawn.
    const int last = std::min(static_cast<int>(pageLines) + first + 1, LineCount() - 1);
    const int textOffset = font && lineHeight != -1 ? (row - font->Height()) / 2 : 0;
    for (int i = std::max(first, 0); i <= last; ++i) {
      // A partly scrolled-off row starts above the margin and the clip cuts it: with rows of 12,
      // row 2 at position 2.5 starts at -2.
      const int rowY = static_cast<int>((i - scrollPosition) * row) + kMargin;
      if (i == selection || (i == hilite && hiliteBackground)) {
        rows.SetPaintColor(PaletteEntry(kSelectionBackgroundColour));
        rows.PaintBox(0, rowY, width, row);
      }
      if (!font) continue;
      const std::wstring& line = lines[static_cast<size_t>(i)];
      // The hilite wins over the selection, and a palette of fewer than six entries leaves a
      // selected line its own colour.
      const RgbaColor& colour = i == hilite                             ? PaletteEntry(kHiliteTextColour)
                                : i == selection && palette.size() >= 6 ? PaletteEntry(kSelectionTextColour)
                                                                        : lineColours[static_cast<size_t>(i)];
      const int textWidth = justification == 0 ? 0 : font->MeasureText(line);
      const int textX = justification == 0   ? kMargin
                        : justification == 1 ? (width - textWidth) / 2
                                             : width - textWidth - kMargin;
      text.SetPaintColor(colour);
      text.PaintText(line, textX, rowY + font->Ascent() + textOffset);
    }
  }
  if (outline) {
    graphics.SetPaintColor(PaletteEntry(kOutlineColour));
    graphics.PaintBoxOutline(0, 0, width - 1, height - 1);
  }
}

}  // namespace Lumo
