// Spreading a column of buttons over a rectangle, and what a screen that overrides nothing
// does with the reports of its controls.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/widgets/Widget.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/ButtonLayout.h"

namespace {

using Lumo::IntPoint;
using Lumo::IntRect;

// Runs the column layout over fixed rectangles and checks where two widgets land, then checks a
// dialog screen in its default state. Every table row feeds one parameterized test, which builds
// fresh widgets, adds them to a layout and calls Arrange with the row's four flags. The layout
// works on pointers to the widgets, so its effect is read back from the widgets themselves. The
// screen test calls the listener interfaces directly, with no controls attached.
struct LayoutCase {
  const char* name;
  IntRect area;
  bool vertical;
  bool horizontal;
  // With an edge start the free height is split by the number of widgets, otherwise by one more.
  // For 300 high and 40 + 60 used, 200 / 2 = 100 gives y 50 and 190, while 200 / 3 = 66 gives 116
  // and 222.
  bool verticalEdgeStart;
  bool horizontalEdgeStart;
  // Top left corners in the order of adding. An overfull area makes the gap negative: (50 - 100) /
  // 3 is -16, not -17, hence y 50 - 16 = 34 and 34 + 40 - 16 = 58.
  std::vector<IntPoint> expected;
};

// Two widgets of 100 x 40 and 50 x 60, both starting at (7, 9).
const LayoutCase kLayoutCases[] = {
    {"EdgeStartsTouchTheTopAndGapsFollowEachWidget",
     IntRect(100, 50, 200, 300),
     true,
     true,
     true,
     true,
     {{150, 50}, {175, 190}}},
    {"WithoutEdgeStartsTheGapsLieAroundEveryWidget",
     IntRect(100, 50, 200, 300),
     true,
     true,
     false,
     false,
     {{166, 116}, {191, 222}}},
    {"AnOverfullColumnOverlapsUpwardFromTheTop",
     IntRect(100, 50, 200, 50),
     true,
     false,
     true,
     true,
     {{7, 50}, {7, 65}}},
    {"AnOverfullColumnWithoutEdgeStartTruncatesTowardZero",
     IntRect(100, 50, 200, 50),
     true,
     false,
     false,
     true,
     {{7, 34}, {7, 58}}},
    {"HorizontalAloneKeepsEachY", IntRect(0, 0, 300, 10), false, true, false, true, {{100, 9}, {125, 9}}},
};

class ButtonLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ButtonLayoutTest, MovesEachWidgetAndKeepsItsSize) {
  const LayoutCase& layoutCase = GetParam();
  Lumo::Widget first;
  Lumo::Widget second;
  first.SetBounds(7, 9, 100, 40);
  second.SetBounds(7, 9, 50, 60);
  Lumo::ButtonLayout_t layout(layoutCase.area);
  layout.Add(&first);
  // A null entry must not count as a widget: counted, it would split the first case's free 200 by
  // three and move the second widget.
  layout.Add(nullptr);
  layout.Add(&second);
  layout.Arrange(layoutCase.vertical, layoutCase.horizontal, layoutCase.verticalEdgeStart,
                 layoutCase.horizontalEdgeStart);
  EXPECT_EQ((IntRect(first.x, first.y, first.width, first.height)),
            IntRect(layoutCase.expected[0].x, layoutCase.expected[0].y, 100, 40));
  EXPECT_EQ((IntRect(second.x, second.y, second.width, second.height)),
            IntRect(layoutCase.expected[1].x, layoutCase.expected[1].y, 50, 60));
}

// The row names become test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& named) { return named.param.name; });

TEST(ButtonLayoutEmptyTest, AnEmptyListMovesNothingWhateverTheFlags) {
  Lumo::ButtonLayout_t layout(IntRect(0, 0, 100, 100));
  // The low four bits of the counter run through all 16 combinations of the flags.
  for (int flags = 0; flags < 16; ++flags) layout.Arrange(flags & 1, flags & 2, flags & 4, flags & 8);
  Lumo::Widget widget;
  widget.SetBounds(1, 2, 3, 4);
  layout.Add(&widget);
  layout.Clear();
  layout.Arrange(true, true, true, true);
  EXPECT_EQ((IntRect(widget.x, widget.y, widget.width, widget.height)), IntRect(1, 2, 3, 4));
}

TEST(BaseDialogWidgetTest, AScreenWithoutOverridesIgnoresItsControlsAndAcceptsEveryEdit) {
  Lumo::BaseDialogWidget screen(12, true);
  EXPECT_EQ(screen.id, 12);
  EXPECT_TRUE(screen.modal);
  EXPECT_EQ(screen.componentImage, nullptr);
  EXPECT_TRUE(screen.header.empty());
  EXPECT_TRUE(screen.lines.empty());
  // The outer parentheses keep the macro from splitting its argument at the comma in the template
  // list.
  EXPECT_EQ(screen.screenParameters, (std::array<int, 6>{}));

  // Calls go through the interfaces, as a control holding only a listener would make them.
  Lumo::ListListener& lists = screen;
  Lumo::CheckboxListener& checkboxes = screen;
  Lumo::SliderListener& sliders = screen;
  Lumo::DialogListener& dialogs = screen;
  Lumo::EditListener& edits = screen;
  Lumo::ButtonListener& buttons = screen;
  lists.OnListLineClicked(1, 2, 1);
  lists.OnListClosed(1);
  checkboxes.OnCheckboxToggled(1, true);
  sliders.OnSliderMoved(1, 0.5);
  dialogs.OnDialogButtonClicked(1, 1);
  edits.OnEditTextEntered(1, L"text");
  buttons.OnButtonClicked(4);
  EXPECT_EQ(screen.result, Lumo::Dialog::kUnanswered);
  EXPECT_TRUE(screen.Children().empty());
  EXPECT_TRUE(edits.AcceptsEditKey(1, 27));
  EXPECT_TRUE(edits.AcceptsEditChar(1, L'\x7f'));
  EXPECT_TRUE(edits.AcceptsEditText(1, L"anything at all"));
}

}  // namespace
