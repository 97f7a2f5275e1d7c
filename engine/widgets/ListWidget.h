#pragma once

#include <string>
#include <vector>

#include "engine/widgets/ScrollListener.h"
#include "engine/widgets/Widget.h"

namespace Lumo {

class Font;
class ListListener;
class ScrollbarWidget;

// Lines of wide text, one colour per line, with a hilited line that follows the pointer and
// a selected line. A click on a line is reported; the listener selects. A scrollbar that the
// owner creates and links scrolls it, and lists linked as columns of one table insert,
// delete, colour, select, sort, hilite and scroll together.
class ListWidget : public Widget, public ScrollListener {
 public:
  // Palette entries.
  enum : int {
    kBackgroundColour = 0,
    kOutlineColour = 1,
    kNewLineColour = 2,
    kHiliteTextColour = 3,
    kSelectionBackgroundColour = 4,
    kSelectionTextColour = 5,
  };

  // The font (not owned) and the listener may be null. A list without a font draws
  // nothing and has no line under the pointer.
  ListWidget(int id, Font* font, ListListener* listener);

  virtual std::wstring SortKey(int line) const;
  virtual void SortLines(bool ascending);
  // Empty for a line that does not exist.
  virtual std::wstring LineText(int line) const;
  // In every column (the others get "-"); returns the new line's index.
  virtual int InsertLine(const std::wstring& text, bool sorted);
  virtual void SetLineText(int line, const std::wstring& text);
  virtual int LineCount() const;
  virtual int FindLine(const std::wstring& text) const;
  virtual void ColourLineByText(const std::wstring& text, const RgbaColor& colour);
  virtual void ColourLine(int line, const RgbaColor& colour);
  // In every column. The hilite and the selection keep to their lines.
  virtual void DeleteLine(int line);
  virtual void DeleteAllLines();
  virtual int PreferredWidth() const;
  virtual int PreferredHeight() const;
  // In every column; -1 clears.
  virtual void SelectLine(int line);

  void OnManagerDetached(WidgetManager* oldManager) override;
  void Paint(Graphics& graphics) override;
  void OnZOrderChanged() override;
  void SetBounds(int newX, int newY, int newWidth, int newHeight) override;
  void OnPointerLeave() override;
  void OnPointerMove(int px, int py) override;
  void OnButtonDown(int px, int py, int button, int clicks) override;
  void OnWheel(int delta) override;
  void OnScrolled(int scrollbarId, double value) override;

  int id;
  Font* font;
  ScrollbarWidget* scrollbar = nullptr;
  // 0 left, 1 centred, other values right.
  int justification = 0;
  std::vector<std::wstring> lines;
  std::vector<RgbaColor> lineColours;
  // The line at the top; may be fractional.
  double scrollPosition = 0.0;
  double pageLines = 0.0;
  int hilite = -1;
  int selection = -1;
  ListListener* listener;
  ListWidget* previousColumn = nullptr;
  ListWidget* nextColumn = nullptr;
  // The next column's sort key goes in front of this column's.
  bool nextColumnKeyFirst = false;
  bool outline = true;
  // Sort keys are padded with leading zeros to this width.
  int sortKeyWidth = 0;
  // -1: the font's height, asked for each time.
  int lineHeight;
  bool hiliteBackground = false;
  bool handCursorOverLines = true;

 private:
  // Calls the action on every column of the table, from the first.
  template <typename Action>
  void ForEachColumn(Action action);
  // The height of a row; 0 without a font to ask.
  int RowHeight() const;
  bool ValidLine(int line) const { return line >= 0 && line < LineCount(); }
  void SetHilite(int line);
  void ChooseCursor(int cursor) const;
};

}  // namespace Lumo
