// The style table read from one small style file: each row names a style and what it must
// hold (or that it was skipped), and the problem texts name every section and value that
// could not be taken.
#include <gtest/gtest.h>

#include <functional>

#include "ScreensTestSupport.h"
#include "game/screens/ControlStyleTable.h"

namespace {

using Lumo::ControlStyle_t;
using Lumo::ControlStyleTable_t;
using Lumo::ImagePairStyle_t;
using Lumo::IntRect;
using Lumo::LabelStyle_t;
using Lumo::StyleKind;

using ControlStyleTableTest = Lumo::Testing::ScreensTest;

// Loads one style file that mixes good sections with faulty ones and checks what the table holds
// afterwards. Sections become styles that are looked up by name and inspected through their base
// type, or through a dynamic_cast where a kind has fields of its own. What could not be taken
// appears in the problem list, which is compared as a whole, so a surplus text fails as surely as
// a missing one. A second test covers a missing file and two loads into one table.
constexpr const char* kStyles =
    "; styles\n"
    "[FingerOne]\nType=Button\nDoFinger=1\nCOLOR_LABEL=0xFF0000\nFont=FONT_DEFAULT\nNormalRect=1,2,3,4\n"
    "[FingerTwo]\nType=DialogButton\nDoFinger=2\nFont=FONT_NOTHING\n"
    "[ShortRect]\nType=Button\nOverRect=5,6\n"
    "[Radio]\nType=RadioButton\nUncheckedRect=0,0,24,24\nCheckedRect=24,0,24,24\nImage=images/radio.png\n"
    "[Box]\nType=CheckBox\nImage=IMAGE_CHECKBOX\nDoFinger=1\n"
    "[Track]\nType=Slider\nImageTrack=track.png\nImageThumb=thumb.png\n"
    "[Wrapped]\nType=Link\nWrappedDraw=1\nColor=0x00FF00\nShadowX=2\n"
    "[NotWrapped]\nType=NumberLabel\nWrappedDraw=2\nAlign=x\n"
    "[Edit]\nType=Edit\nCOLOR_OUTLINE=0x123456\nFont=IMAGE_TIP\n"
    "[List]\nType=ListBox\nCOLOR_BKG=-1\n"
    "[NoType]\nImage=a.png\n"
    "[EmptyType]\nType=\n"
    "[LowerCaseType]\nType=button\n"
    "[ImageType]\nType=Image\n"
    "[Twice]\nType=Button\nDoFinger=1\n"
    "[twice]\nCOLOR_LABEL=7\n";

// A row without a check expects no style under the name.
struct StyleRow {
  // Passed to Find as it stands, so its letter case is part of the case.
  const char* name;
  // Shown with the name when a check fails; it has no part in the comparison.
  const char* catches;
  // The nullptr in a row gives an empty function, which tests as false and so marks the name as
  // one that must not be found.
  std::function<void(const ControlStyle_t*)> check;
};

TEST_F(ControlStyleTableTest, EachSectionGivesItsStyleOrIsSkipped) {
  WriteText("ui/interf.txt", kStyles);
  ControlStyleTable_t table;
  table.Load("ui/interf.txt");

  const StyleRow rows[] = {
      {"FingerOne", "DoFinger 1 shows the hand; a colour keeps its top byte 0; a FONT_ name is its id",
       [](const ControlStyle_t* style) {
         EXPECT_EQ(style->kind, StyleKind::kButton);
         EXPECT_TRUE(style->finger);
         // The file's 0xFF0000 is kept as it is: no opaque alpha is added in the top byte.
         EXPECT_EQ(style->labelColour, 0x00FF0000);
         EXPECT_EQ(style->font, ResourceId::FONT_DEFAULT);
         // The four numbers are x, y, width and height, in that order.
         EXPECT_EQ(style->normalRect, IntRect(1, 2, 3, 4));
       }},
      {"FingerTwo", "only 1 turns the hand on; a font naming nothing stores 71",
       [](const ControlStyle_t* style) {
         // The value is compared with 1, not taken as true for anything but 0: this section says
         // 2.
         EXPECT_FALSE(style->finger);
         EXPECT_EQ(style->font, 71);
       }},
      {"ShortRect", "a rectangle that stops early keeps 0 in the rest",
       [](const ControlStyle_t* style) { EXPECT_EQ(style->overRect, IntRect(5, 6, 0, 0)); }},
      {"Radio", "a radio style reads the button keys and both state rectangles",
       [](const ControlStyle_t* style) {
         EXPECT_EQ(style->kind, StyleKind::kRadioButton);
         // The file gives the unchecked rectangle first, so a reader that went by position rather
         // than by key would swap the two.
         EXPECT_EQ(style->checkedRect, IntRect(24, 0, 24, 24));
         EXPECT_EQ(style->uncheckedRect, IntRect(0, 0, 24, 24));
         EXPECT_EQ(style->image, "images/radio.png");
       }},
      {"Box", "a checkbox copies its image into both names",
       [](const ControlStyle_t* style) {
         // The cast also checks the concrete type of the stored style. A failed ASSERT leaves only
         // this check function, and the remaining rows still run.
         const auto* box = dynamic_cast<const ImagePairStyle_t*>(style);
         ASSERT_NE(box, nullptr);
         // The section has a single Image key, yet both names must be filled from it.
         EXPECT_EQ(box->firstImage, "IMAGE_CHECKBOX");
         EXPECT_EQ(box->secondImage, "IMAGE_CHECKBOX");
         EXPECT_TRUE(box->finger);
       }},
      {"Track", "a slider keeps its track and thumb",
       [](const ControlStyle_t* style) {
         const auto* slider = dynamic_cast<const ImagePairStyle_t*>(style);
         ASSERT_NE(slider, nullptr);
         EXPECT_EQ(slider->firstImage, "track.png");
         EXPECT_EQ(slider->secondImage, "thumb.png");
       }},
      {"Wrapped", "WrappedDraw 1 wraps; Align defaults to centred",
       [](const ControlStyle_t* style) {
         const auto* label = dynamic_cast<const LabelStyle_t*>(style);
         ASSERT_NE(label, nullptr);
         EXPECT_TRUE(label->wrapped);
         // The section has no Align, so this is the default. An absent key gives no problem text,
         // unlike the unreadable one in NotWrapped.
         EXPECT_EQ(label->align, 1);
         EXPECT_EQ(label->colour, 0x0000FF00);
         EXPECT_EQ(label->shadowX, 2);
       }},
      {"NotWrapped", "WrappedDraw 2 does not wrap; an Align that is no number keeps 1",
       [](const ControlStyle_t* style) {
         const auto* label = dynamic_cast<const LabelStyle_t*>(style);
         ASSERT_NE(label, nullptr);
         EXPECT_FALSE(label->wrapped);
         // The "x" leaves the default in place, and the style is kept in spite of the bad value.
         EXPECT_EQ(label->align, 1);
       }},
      {"Edit", "an edit style keeps its outline; a font of another kind counts as none",
       [](const ControlStyle_t* style) {
         EXPECT_EQ(style->kind, StyleKind::kEdit);
         // The same number as for a font that names nothing in FingerTwo; only the problem texts
         // tell the two apart.
         EXPECT_EQ(style->font, 71);
       }},
      {"List", "list styles are kept", [](const ControlStyle_t* style) { EXPECT_EQ(style->kind, StyleKind::kList); }},
      {"NoType", "a section without Type is skipped", nullptr},
      {"EmptyType", "an empty Type is skipped", nullptr},
      {"LowerCaseType", "type names match exactly", nullptr},
      {"ImageType", "a control type without a style is skipped", nullptr},
      {"Twice", "two spellings of one name are one section",
       [](const ControlStyle_t* style) {
         // DoFinger stands under [Twice] and COLOR_LABEL under [twice]. Both reach one style,
         // which goes by the spelling that came first.
         EXPECT_TRUE(style->finger);
         EXPECT_EQ(style->labelColour, 7);
       }},
      {"twice", "a style is found only as its header spells it", nullptr},
      {"fingerone", "Find matches letter case", nullptr},
  };
  for (const StyleRow& row : rows) {
    // The trace adds the row's name and purpose to failures inside the check functions, which do
    // not know their row.
    SCOPED_TRACE(std::string(row.name) + ": " + row.catches);
    const ControlStyle_t* style = table.Find(row.name);
    if (!row.check) {
      EXPECT_EQ(style, nullptr);
    } else if (style) {
      // Called only with a style that was found, so the checks may use the pointer without testing
      // it.
      row.check(style);
    } else {
      // Records the failure without ending the test, so one missing style does not hide the rows
      // after it.
      ADD_FAILURE() << "no style";
    }
  }
  // The cast gives null both for a missing style and for one of another type, so the assertion
  // below covers both.
  const auto* edit = dynamic_cast<const Lumo::EditStyle_t*>(table.Find("Edit"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->outlineColour, 0x123456);

  // The texts come sorted by section without regard to letter case, not in file order. NotWrapped
  // stands before NoType because w comes before y; by plain character codes the capital T would
  // come first.
  EXPECT_EQ(table.Problems(), (std::vector<std::string>{
                                  "ui/interf.txt [Edit] Font: \"IMAGE_TIP\" is a resource of another kind than a font",
                                  "ui/interf.txt [EmptyType]: no \"Type\": skipped",
                                  "ui/interf.txt [FingerTwo] Font: \"FONT_NOTHING\" names no resource",
                                  "ui/interf.txt [ImageType]: unknown \"Type\" \"Image\": skipped",
                                  "ui/interf.txt [LowerCaseType]: unknown \"Type\" \"button\": skipped",
                                  "ui/interf.txt [NotWrapped] Align: \"x\" is not an integer",
                                  "ui/interf.txt [NoType]: no \"Type\": skipped",
                                  "ui/interf.txt [ShortRect] OverRect: \"5,6\" is not four numbers x,y,width,height",
                              }));
}

TEST_F(ControlStyleTableTest, AMissingFileAddsNothingAndALaterLoadReplacesAStyle) {
  ControlStyleTable_t table;
  table.Load("ui/missing.txt");
  EXPECT_EQ(table.Find("Button"), nullptr);
  // A missing file is not a problem in itself: it leaves no text.
  EXPECT_TRUE(table.Problems().empty());

  WriteText("a.txt", "[Button]\nType=Button\nDoFinger=1\n");
  WriteText("b.txt", "[Button]\nType=Slider\n");
  table.Load("a.txt");
  // The order of the two loads decides the outcome: both files define [Button], and the slider of
  // the second must win.
  table.Load("b.txt");
  ASSERT_NE(table.Find("Button"), nullptr);
  EXPECT_EQ(table.Find("Button")->kind, StyleKind::kSlider);
}

}  // namespace
