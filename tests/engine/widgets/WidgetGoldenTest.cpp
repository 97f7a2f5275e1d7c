// The default look of the controls, painted by a widget manager into a memory image with
// the DejaVu system faces and compared exactly with the pictures in the golden folder.
// The pixels depend on the FreeType version (Debian 12's 2.12.1) and on the DejaVu faces
// of fonts-dejavu-core; set LUMO_UPDATE_GOLDEN=1 to write the pictures afresh, and look at
// them before committing them.
#include <gtest/gtest.h>

#include <functional>

#include "ManagerFixture.h"
#include "engine/resources/SysFont.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/CheckboxListener.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/ScrollListener.h"
#include "engine/widgets/ScrollbarWidget.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/SliderListener.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

// Opaque, and filled in before the controls paint, so pixels that a control leaves alone show this
// colour in the picture.
constexpr uint32_t kBackdrop = 0xFF3C5A78;

// The widgets, fonts and images of one picture, kept alive while it is painted.
struct Stage {
  explicit Stage(WidgetManager& widgetManager) : manager(widgetManager) {}
  // The manager outlives the stage, so the widgets are detached here, before the vector that owns
  // them is destroyed.
  ~Stage() { manager.DetachAllChildren(false, false); }

  // Builds a widget from the trailing arguments, takes ownership, places it and only then attaches
  // it. The reference stays valid when more widgets are added, because a growing vector moves the
  // pointers and not the widgets. The bounds can be given as a braced list since their type is not
  // deduced.
  template <typename W, typename... Args>
  W& Add(IntRect bounds, Args&&... args) {
    auto widget = std::make_unique<W>(std::forward<Args>(args)...);
    W& added = *widget;
    widgets.push_back(std::move(widget));
    added.SetBoundsRect(bounds);
    manager.AttachChild(&added);
    return added;
  }

  WidgetManager& manager;
  std::vector<std::unique_ptr<Widget>> widgets;
  std::vector<std::unique_ptr<MemoryImage>> images;
  SysFont listFont{"Arial", 10, false, false, false};
};

// Needs no overrides, since the four interfaces have default bodies for their hooks. The pictures
// depend on the state of the controls, not on what they report.
struct NoListener : ButtonListener, ScrollListener, SliderListener, CheckboxListener {};

// A track of three 6 x 8 cells (rounded start, plain middle, rounded end) and a 10 x 16 thumb.
void AddSliderImages(Stage& stage) {
  std::vector<uint32_t> track;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 18; ++x) {
      const bool edge = y == 0 || y == 7 || (x == 0 && y > 0 && y < 7) || (x == 17 && y > 0 && y < 7);
      const bool corner = (x == 0 || x == 17) && (y == 0 || y == 7);
      // Corners are fully transparent, which rounds the ends. Inside the dark edge the colour
      // loses 6 per channel and row, from 0xFF8292A2 at y = 1 to 0xFF647484 at y = 6; no channel
      // drops below zero, so none borrows from its neighbour.
      track.push_back(corner ? 0 : edge ? 0xFF202830 : 0xFF8898A8 - static_cast<uint32_t>(y) * 0x060606);
    }
  }
  // The track goes in first and the thumb second; the slider case picks them by index 0 and 1.
  stage.images.push_back(Testing::ImageOf(18, 8, track));
  std::vector<uint32_t> thumb;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool edge = x == 0 || x == 9 || y == 0 || y == 15;
      // Inside the dark border the left half, x = 1 to 4, is lighter than the right, x = 5 to 8.
      thumb.push_back(edge ? 0xFF101010 : x < 5 ? 0xFFF0E0A0 : 0xFFC0A060);
    }
  }
  stage.images.push_back(Testing::ImageOf(10, 16, thumb));
}

// One picture: the name is both the file name of the golden picture and the suffix of the test's
// name, so it must be unique and made of letters, digits or underscores. The width and height size
// the whole screen, not the control.
struct GoldenCase {
  const char* name;
  int width;
  int height;
  std::function<void(Stage&, NoListener&)> build;
};

const GoldenCase kCases[] = {
    {"button", 180, 32,
     [](Stage& stage, NoListener& listener) {
       stage.Add<ButtonWidget>({4, 4, 80, 24}, 1, &listener).label = L"Play";
       ButtonWidget& pressed = stage.Add<ButtonWidget>({96, 4, 80, 24}, 2, &listener);
       pressed.label = L"Options";
       // State is set directly in these cases, with no pointer, key or tick events, so a picture
       // does not hang on timing or input.
       pressed.pressed = true;
       pressed.hovered = true;
       pressed.SetPaletteEntry(ButtonWidget::kHoverLabelColour, RgbaColor(0, 0, 160));
     }},
    {"checkbox", 48, 24,
     [](Stage& stage, NoListener& listener) {
       stage.Add<Checkbox>({4, 4, 16, 16}, nullptr, nullptr, 1, &listener);
       stage.Add<Checkbox>({28, 4, 16, 16}, nullptr, nullptr, 2, &listener).SetTicked(true, false);
     }},
    {"slider", 120, 24,
     [](Stage& stage, NoListener& listener) {
       // Has to run first, as the next line reads both images from the stage.
       AddSliderImages(stage);
       stage.Add<Slider>({4, 2, 112, 20}, stage.images[0].get(), stage.images[1].get(), 1, &listener).SetFraction(0.3);
     }},
    {"scrollbar", 140, 112,
     [](Stage& stage, NoListener& listener) {
       ScrollbarWidget& vertical = stage.Add<ScrollbarWidget>({}, 1, &listener);
       // Added with empty bounds because this call places the bar together with its buttons.
       vertical.SetBoundsWithButtons(4, 4, 16, 104);
       // Maximum and page come before the value, which is clamped to their difference: 100 - 25 =
       // 75 here, and 10 - 4 = 6 for the horizontal bar, which therefore stands at its end.
       vertical.SetMaximum(100);
       vertical.SetPageLength(25);
       vertical.SetScrollValue(30);
       ScrollbarWidget& horizontal = stage.Add<ScrollbarWidget>({}, 2, &listener);
       // The direction is chosen before the bounds, so that the buttons are laid out along the
       // right axis.
       horizontal.SetHorizontalLayout(true);
       horizontal.SetBoundsWithButtons(28, 4, 108, 16);
       horizontal.SetMaximum(10);
       horizontal.SetPageLength(4);
       horizontal.SetScrollValue(6);
       // Shows the trough as it looks while a press pages back.
       horizontal.troughState = ScrollbarWidget::kPagingBack;
       // Given no maximum, this bar has nothing to scroll and shows the disabled look.
       ScrollbarWidget& idle = stage.Add<ScrollbarWidget>({}, 3, &listener);
       idle.SetHorizontalLayout(true);
       idle.SetBoundsWithButtons(28, 28, 108, 16);
     }},
    {"list", 140, 84,
     [](Stage& stage, NoListener&) {
       ListWidget& list = stage.Add<ListWidget>({}, 1, &stage.listFont, nullptr);
       for (const wchar_t* line : {L"Anna", L"Boris", L"Clara", L"Dmitri", L"Elena", L"Fyodor"}) {
         list.InsertLine(line, false);
       }
       // Row 4 gets its own colour, row 1 the selection and row 2 the hilite, while rows 0, 3 and
       // 5 stay plain.
       list.ColourLine(4, RgbaColor(160, 0, 0));
       list.SelectLine(1);
       list.hilite = 2;
       list.SetBounds(4, 4, 132, 76);
     }},
    {"edit", 160, 56,
     [](Stage& stage, NoListener&) {
       EditWidget& focused = stage.Add<EditWidget>({4, 4, 152, 22}, 1, nullptr);
       focused.ReplaceText(L"Mahjong player", true);
       // Puts the caret behind the seven letters of "Mahjong"; the anchor of -1 means that nothing
       // is selected.
       focused.cursor = 7;
       focused.anchor = -1;
       focused.caretShown = true;
       focused.hasFocus = true;
       EditWidget& selected = stage.Add<EditWidget>({4, 30, 152, 22}, 2, nullptr);
       selected.ReplaceText(L"Password", true);
       selected.passwordChar = L'*';
       selected.showSelectionWithoutFocus = true;
       // Selects the four characters from 2 up to 6, drawn as asterisks and shown although the
       // field has no focus.
       selected.anchor = 2;
       selected.cursor = 6;
     }},
};

class WidgetGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(WidgetGoldenTest, DefaultLookMatchesTheGoldenPicture) {
  const GoldenCase& golden = GetParam();
  Testing::FakeWidgetHost host;
  WidgetManager manager(&host);
  manager.SetPointerMapping(IntRect(0, 0, golden.width, golden.height), IntRect(0, 0, golden.width, golden.height));
  MemoryImage screen(nullptr);
  screen.LoadPixels(std::vector<uint32_t>(static_cast<size_t>(golden.width) * golden.height, kBackdrop).data(),
                    golden.width, golden.height, false);
  manager.screenImage = &screen;
  NoListener listener;
  // Declared last of the objects it works with, so it is destroyed first and detaches its widgets
  // from a manager that still exists.
  Stage stage(manager);
  golden.build(stage, listener);
  // Stops the test when nothing was painted, so that a bare backdrop is not passed on to the
  // comparison.
  ASSERT_TRUE(manager.PaintScreen());
  Testing::PngPicture actual{golden.width, golden.height, Testing::PixelsOf(screen)};

  Testing::ExpectMatchesGolden(std::string(LUMO_GOLDEN_DIR) + "/" + golden.name + ".png", actual);
}

// The case name replaces the running number at the end of the test's name, so a failure names its
// picture, such as "button".
INSTANTIATE_TEST_SUITE_P(Controls, WidgetGoldenTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace Lumo
