/*
 * Checks a list widget both by calling its methods directly and by sending pointer, wheel and
 * paint calls through a widget manager. The direct tests read the list's public fields; those with
 * a manager also look at the strings a recording listener collects, the cursors given to the host,
 * the texts drawn by the test font and the pixels of the screen image. The fixture holds two
 * lists, which some tests link as columns, and a scrollbar that reports to the first. An attached
 * widget must be detached before it is destroyed, because the manager lives longer.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "engine/widgets/ListListener.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/ScrollbarWidget.h"
#include "tests/support/TestFont.h"

namespace Lumo {
namespace {

using Events = std::vector<std::string>;

struct RecordingListListener : ListListener {
  void OnListLineClicked(int id, int line, int clicks) override {
    events.push_back("clicked " + std::to_string(id) + " " + std::to_string(line) + " " + std::to_string(clicks));
  }
  void OnListClosed(int id) override { events.push_back("closed " + std::to_string(id)); }
  void OnListHiliteMoved(int id, int oldLine, int newLine) override {
    events.push_back("hilite " + std::to_string(id) + " " + std::to_string(oldLine) + " " + std::to_string(newLine));
  }
  Events events;
};

// The test font's rows are 14 pixels high.
class ListWidgetTest : public Testing::ManagerFixture {
 protected:
  // Height 78 gives a page of five rows: (78 - 8) / 14 = 5, the 8 being 4 pixels above the first
  // row and 4 below the last.
  ListWidgetTest() { list.SetBounds(0, 0, 100, 78); }
  // This body runs while the lists still exist; the base destructor, which detaches children too,
  // runs after they are gone.
  ~ListWidgetTest() override {
    manager.DetachChild(&list);
    manager.DetachChild(&other);
    manager.DetachChild(&scrollbar);
  }

  void Fill(std::initializer_list<const wchar_t*> texts) {
    for (const wchar_t* text : texts) list.InsertLine(text, false);
  }

  // The font and the listener are declared ahead of the lists, whose constructors take their
  // addresses, and so are destroyed after them.
  Testing::TestFont font;
  RecordingListListener listener;
  ListWidget list{1, &font, &listener};
  ListWidget other{2, &font, &listener};
  ScrollbarWidget scrollbar{9, &list};
};

TEST_F(ListWidgetTest, SortedInsertGoesBehindEqualLines) {
  Fill({L"b", L"d"});
  EXPECT_EQ(list.InsertLine(L"c", true), 1);
  // The equal line goes behind the "b" already at row 0, hence row 1.
  EXPECT_EQ(list.InsertLine(L"b", true), 1);
  EXPECT_EQ(list.InsertLine(L"a", true), 0);
  EXPECT_EQ(list.lines, (std::vector<std::wstring>{L"a", L"b", L"b", L"c", L"d"}));
  EXPECT_EQ(list.InsertLine(L"e", true), 5);
  EXPECT_EQ(list.FindLine(L"c"), 3);
  EXPECT_EQ(list.FindLine(L"x"), -1);
}

TEST_F(ListWidgetTest, ColumnsInsertColourSelectAndSortTogether) {
  // Both links are needed: inserting and sorting start at the first column and reach the second,
  // while a selection made in the second has to reach back to the first.
  list.nextColumn = &other;
  other.previousColumn = &list;
  list.SetPaletteEntry(ListWidget::kNewLineColour, RgbaColor(1, 2, 3));
  // Keys are padded with zeros to three characters and followed by the next column's text, so "7"
  // becomes "007-" and sorts before "012-"; plain text order would put "100" first.
  list.sortKeyWidth = 3;
  for (const wchar_t* number : {L"100", L"7", L"12"}) list.InsertLine(number, false);
  EXPECT_EQ(other.lines, (std::vector<std::wstring>{L"-", L"-", L"-"}));
  EXPECT_EQ(other.lineColours[0], RgbaColor(1, 2, 3));
  other.SetLineText(0, L"hundred");
  list.ColourLine(1, RgbaColor(9, 9, 9));
  list.ColourLine(7, RgbaColor(9, 9, 9));
  other.SelectLine(2);
  EXPECT_EQ(list.selection, 2);
  EXPECT_EQ(list.SortKey(1), L"007-");
  list.SortLines(true);
  EXPECT_EQ(list.lines, (std::vector<std::wstring>{L"7", L"12", L"100"}));
  EXPECT_EQ(other.lines, (std::vector<std::wstring>{L"-", L"-", L"hundred"}));
  // Row 1 ("7") was coloured through the first column and is row 0 after sorting, so a colour
  // crosses the columns and moves with its row.
  EXPECT_EQ(other.lineColours[0], RgbaColor(9, 9, 9));
  list.SortLines(false);
  EXPECT_EQ(list.lines, (std::vector<std::wstring>{L"100", L"12", L"7"}));
}

TEST_F(ListWidgetTest, DeletingALineKeepsTheSelectionOnItsLine) {
  list.nextColumn = &other;
  other.previousColumn = &list;
  Fill({L"a", L"b", L"c", L"d"});
  list.SelectLine(2);
  list.DeleteLine(0);
  EXPECT_EQ(list.selection, 1);
  EXPECT_EQ(other.selection, 1);
  EXPECT_EQ(list.LineText(list.selection), L"c");
  list.DeleteLine(1);
  EXPECT_EQ(list.selection, -1) << "the selected line is gone";
  list.hilite = 1;
  list.DeleteLine(1);
  EXPECT_EQ(list.hilite, -1) << "no hilite past the end";
  list.DeleteLine(5);
  list.DeleteLine(-1);
  EXPECT_EQ(list.lines, (std::vector<std::wstring>{L"b"}));
  list.DeleteAllLines();
  EXPECT_EQ(other.LineCount(), 0);
}

TEST_F(ListWidgetTest, HiliteFollowsThePointerAndClicksAreReported) {
  Fill({L"a", L"b"});
  manager.AttachChild(&list);
  manager.PointerMoved(10, 4 + 14 + 3);
  EXPECT_EQ(list.hilite, 1);
  EXPECT_EQ(host.cursors.back(), 1);
  manager.PointerButtonDown(10, 21, 2);
  manager.PointerButtonUp(10, 21, 2);
  // y = 60 falls in row (60 - 4) / 14 = 4, past the two lines, so the hilite goes to -1; the next
  // move finds it there already and reports nothing.
  manager.PointerMoved(10, 60);
  manager.PointerMoved(10, 70);
  EXPECT_EQ(host.cursors.back(), 0);
  EXPECT_EQ(listener.events, (Events{"hilite 1 -1 1", "clicked 1 1 2", "hilite 1 1 -1"})) << "reported once";
  EXPECT_EQ(list.selection, -1) << "the listener selects, not the list";
  manager.DetachChild(&list);
  EXPECT_EQ(listener.events.back(), "closed 1");
}

TEST_F(ListWidgetTest, PageLinesAndTheWheelScrollThroughTheScrollbar) {
  list.scrollbar = &scrollbar;
  list.lineHeight = 20;
  list.SetBounds(0, 0, 100, 108);
  EXPECT_DOUBLE_EQ(list.pageLines, 5.0);
  EXPECT_DOUBLE_EQ(scrollbar.page, 5.0);
  for (int i = 0; i < 12; ++i) list.InsertLine(std::to_wstring(i), false);
  EXPECT_DOUBLE_EQ(scrollbar.maximum, 12.0);
  manager.AttachChild(&list);
  manager.MoveFocusTo(&list);
  manager.WheelTurned(-1);
  EXPECT_DOUBLE_EQ(list.scrollPosition, 5.0);
  // The sign of a turn counts, not its size: -3 moves five lines like -1 did, from 5 to 10,
  // clamped to 12 - 5 = 7, and the turn by 2 below goes back five lines to 2.
  manager.WheelTurned(-3);
  EXPECT_DOUBLE_EQ(list.scrollPosition, 7.0) << "clamped by the scrollbar";
  manager.WheelTurned(2);
  EXPECT_DOUBLE_EQ(list.scrollPosition, 2.0);
  // (20 - 8) / 20 would be 0.6 of a line; a page is never shorter than 1.
  list.SetBounds(0, 0, 100, 20);
  EXPECT_DOUBLE_EQ(list.pageLines, 1.0);
}

TEST_F(ListWidgetTest, AListWithoutAFontDrawsItsBoxButNoTextAndHilitesNothing) {
  ListWidget bare(3, nullptr, &listener);
  bare.SetBounds(0, 0, 50, 50);
  bare.SetPaletteEntry(ListWidget::kOutlineColour, RgbaColor(255, 0, 0));
  bare.InsertLine(L"a", false);
  EXPECT_DOUBLE_EQ(bare.pageLines, 1.0);
  manager.AttachChild(&bare);
  manager.PointerMoved(10, 10);
  manager.PaintScreen();
  EXPECT_EQ(bare.hilite, -1);
  EXPECT_EQ(PixelAt(10, 10), 0xFFFFFFFFu) << "the background";
  EXPECT_EQ(PixelAt(0, 0), 0xFFFF0000u) << "the outline";
  EXPECT_EQ(PixelAt(49, 49), 0xFFFF0000u);
  EXPECT_EQ(bare.PreferredWidth(), 16);

  // With a row height of its own the selected row is drawn too, from y = 4.
  bare.lineHeight = 10;
  bare.SelectLine(0);
  manager.PaintScreen();
  EXPECT_EQ(PixelAt(10, 3), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(10, 4), 0xFF000080u);
  EXPECT_EQ(PixelAt(10, 13), 0xFF000080u);
  EXPECT_EQ(PixelAt(10, 14), 0xFFFFFFFFu);
  // This list is local to the test and dies before the fixture is torn down, so it has to leave
  // the manager here.
  manager.DetachChild(&bare);
}

TEST_F(ListWidgetTest, PaintShowsSelectionAndHiliteColours) {
  Fill({L"a", L"b", L"c"});
  list.lineColours[2] = RgbaColor(0, 0, 255);
  list.SelectLine(0);
  manager.AttachChild(&list);
  manager.PointerMoved(50, 4 + 14 + 3);
  manager.PaintScreen();
  ASSERT_EQ(font.drawn.size(), 3u);
  EXPECT_EQ(font.drawn[0].colour, RgbaColor(255, 255, 255)) << "selected";
  EXPECT_EQ(font.drawn[1].colour, RgbaColor(0, 192, 0)) << "hilited";
  EXPECT_EQ(font.drawn[2].colour, RgbaColor(0, 0, 255));
  EXPECT_EQ(font.drawn[1].y, 4 + 14 + font.Ascent());
  EXPECT_EQ(PixelAt(50, 5), 0xFF000080u) << "the selection's background";
  EXPECT_EQ(PixelAt(50, 20), 0xFFFFFFFFu) << "no hilite background by default";
}

// The text of the first row has its baseline at 4 + 11; the bar of a "T" starts one pixel
// right of the text position and ten rows above the baseline. x is 4 when left-aligned,
// (100 - 8) / 2 when centred and 100 - 8 - 4 for any other justification.
TEST_F(ListWidgetTest, JustificationPlacesTheTextLeftCentredOrRight) {
  const struct {
    int justification;
    int x;
  } cases[] = {{0, 4}, {1, 46}, {2, 88}, {-1, 88}, {7, 88}};
  Fill({L"T"});
  manager.AttachChild(&list);
  for (const auto& c : cases) {
    list.justification = c.justification;
    // The justification is set as a plain field, so the repaint is asked for by hand; clearing the
    // drawn texts lets the size check count this pass alone.
    list.Invalidate();
    font.drawn.clear();
    manager.PaintScreen();
    ASSERT_EQ(font.drawn.size(), 1u) << c.justification;
    EXPECT_EQ(font.drawn[0].x, c.x) << c.justification;
    EXPECT_EQ(PixelAt(c.x + 1, 5), 0xFF000000u) << c.justification;
    EXPECT_EQ(PixelAt(c.x, 5), 0xFFFFFFFFu) << c.justification;
    EXPECT_EQ(PixelAt(c.x + 7, 5), 0xFFFFFFFFu) << c.justification;
  }
}

}  // namespace
}  // namespace Lumo
