// The UI description loader on small files: which sections make what, where the controls go,
// the list box's own look and its scrollbar, the named points, the pictures by level, and
// the positions written back.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreensTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/ScrollbarWidget.h"
#include "game/screens/KTRButtonWidget.h"
#include "game/screens/KTRCheckbox.h"
#include "game/screens/UIDescription.h"

namespace {

using Lumo::IntRect;
using Lumo::UIDescription_t;
using Lumo::Widget;

// Each test writes its files with WriteText or WritePicture, builds a description on screen_ and
// looks at what came out. The description is a local of the test, so it is gone before the
// fixture's screen_ is.
class UIDescriptionTest : public Lumo::Testing::ScreensTest {
 protected:
  // The base fixture must be ready before files are written. The two fonts differ in ascent, 14
  // against 9, so a test can tell from Ascent() alone which file a control loaded.
  void SetUp() override {
    ScreensTest::SetUp();
    WriteText("fonts/Tahoma14", "CreateLayer Main;\nLayerSetAscent Main 14;\n");
    WriteText("fonts/Mine", "CreateLayer Main;\nLayerSetAscent Main 9;\n");
  }
  void TearDown() override {
    screen_.DetachAllChildren(false, false);
    ScreensTest::TearDown();
  }

  bool Attached(const Widget* widget) const {
    const auto& children = screen_.Children();
    return std::find(children.begin(), children.end(), widget) != children.end();
  }

  Lumo::Testing::RecordingScreen screen_;
};

// Read in name order the sections come as aButton, ButtonsXY, Far, Hidden, Nothing, Shown,
// Strange, zButton. The checks on order and problems below both depend on that sequence.
TEST_F(UIDescriptionTest, SectionsGoInNameOrderAndTheCommonKeysShapeEachControl) {
  WriteText("ui/test.txt",
            "[zButton]\nType=Button\nID=0x10\nPosition=10,20,30,40\n"
            "[aButton]\nType=Button\nID=abc\nVisible=2\n"
            "[Hidden]\nType=Button\nVisible=0\nDisabled=1\nAddToWidget=0\n"
            "[Shown]\nType=Button\nVisible=1\nDisabled=2\nAddToWidget=2\n"
            "[Far]\nType=Button\nPosition=99999,-99999,-5,10\n"
            "[Nothing]\nImage=a.png\n"
            "[Strange]\nType=Banner\n"
            "[ButtonsXY]\nType=Point\nX=12\nY=-7\n");
  const UIDescription_t description("ui/test.txt", &screen_, Services());

  auto* first = dynamic_cast<Lumo::KTRButtonWidget*>(description.FindControl("zButton"));
  auto* second = dynamic_cast<Lumo::KTRButtonWidget*>(description.FindControl("aButton"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->id, 16) << "0x gives hexadecimal";
  EXPECT_EQ(second->id, -1) << "an ID that is no number";
  EXPECT_EQ((IntRect(first->x, first->y, first->width, first->height)), IntRect(10, 20, 30, 40));
  EXPECT_FALSE(second->visible) << "only Visible=1 shows";
  EXPECT_TRUE(first->visible);

  Widget* hidden = description.FindControl("Hidden");
  Widget* shown = description.FindControl("Shown");
  ASSERT_NE(hidden, nullptr);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(hidden->disabled);
  EXPECT_FALSE(shown->disabled) << "only Disabled=1 disables";
  EXPECT_FALSE(Attached(hidden)) << "AddToWidget=0 makes but does not attach";
  EXPECT_FALSE(Attached(shown)) << "only AddToWidget=1 attaches";

  Widget* far = description.FindControl("Far");
  ASSERT_NE(far, nullptr);
  // Coordinates are clamped to 32767 either way, so 99999 becomes 32767 and -99999 becomes -32767,
  // while the negative width -5 is raised to 0. The height 10 is in range and stays.
  EXPECT_EQ((IntRect(far->x, far->y, far->width, far->height)), IntRect(32767, -32767, 0, 10));

  // File order would give first, second, far, and an order by character code would put Far before
  // aButton, so this list fails under either. Hidden and Shown are absent because they were not
  // attached.
  const std::list<Widget*> expectedOrder{second, far, first};
  EXPECT_EQ(screen_.Children(), expectedOrder) << "case-insensitive name order, whatever the file's";

  ASSERT_NE(description.FindPoint("ButtonsXY"), nullptr);
  EXPECT_EQ(description.FindPoint("ButtonsXY")->x, 12);
  EXPECT_EQ(description.FindPoint("ButtonsXY")->y, -7);
  EXPECT_EQ(description.FindPoint("buttonsxy"), nullptr) << "names match with their case";
  EXPECT_EQ(description.FindPoint("Missing"), nullptr);
  EXPECT_EQ(description.FindControl("Missing"), nullptr);
  EXPECT_EQ(description.FindControl("Strange"), nullptr);

  // The whole list is compared, so it also proves that Visible=2, Disabled=2 and AddToWidget=2
  // pass without a report. Entries follow the order in which sections are read, not the order in
  // the file.
  EXPECT_EQ(description.Problems(),
            (std::vector<std::string>{
                "ui/test.txt [aButton] ID: \"abc\" is not an integer",
                "ui/test.txt [Far] Position: \"99999,-99999,-5,10\" lies beyond the positions and sizes a screen can "
                "take: clamped",
                "ui/test.txt [Nothing]: no \"Type\": skipped",
                "ui/test.txt [Strange]: unknown \"Type\" \"Banner\": skipped",
            }));
}

TEST_F(UIDescriptionTest, AListBoxTakesItsOwnFontAndColoursAndGetsADetachedScrollbar) {
  WriteText("ui/list.txt",
            "[Names]\nType=ListBox\nID=40\nPosition=100,50,180,120\nCOLOR_BKG=0\nCOLOR_TEXT=0x00FF00\n"
            "Font=fonts/Mine\n"
            "[Plain]\nType=ListBox\nPosition=0,0,10,10\nCOLOR_HILITE=0x80102030\n");
  const UIDescription_t description("ui/list.txt", &screen_, Services());

  auto* list = dynamic_cast<Lumo::ListWidget*>(description.FindControl("Names"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(Attached(list));
  EXPECT_EQ((IntRect(list->x, list->y, list->width, list->height)), IntRect(100, 50, 180, 120));
  EXPECT_TRUE(list->outline);
  // COLOR_BKG=0 is expected to give opaque white, not black: a zero here does not act as a colour.
  EXPECT_EQ(list->PaletteEntry(Lumo::ListWidget::kBackgroundColour), Lumo::RgbaColor(255, 255, 255, 255));
  EXPECT_EQ(list->PaletteEntry(Lumo::ListWidget::kNewLineColour), Lumo::RgbaColor(0, 255, 0, 255));
  EXPECT_EQ(list->PaletteEntry(Lumo::ListWidget::kHiliteTextColour), Lumo::RgbaColor(0, 0, 0, 255));
  ASSERT_NE(list->font, nullptr);
  EXPECT_EQ(list->font->Ascent(), 9) << "the font file the section names";

  ASSERT_NE(list->scrollbar, nullptr);
  // The scrollbar's id is the list's plus one: 40 gives 41, and Plain's missing ID, held as -1,
  // gives 0.
  EXPECT_EQ(list->scrollbar->id, 41);
  // The bar stands just outside the list's right edge: x is 100 + 180 = 280, with the list's top
  // 50 and height 120 and a width of 20.
  EXPECT_EQ((IntRect(list->scrollbar->x, list->scrollbar->y, list->scrollbar->width, list->scrollbar->height)),
            IntRect(280, 50, 20, 120));
  EXPECT_TRUE(list->scrollbar->hideWhenNoScroll);
  EXPECT_FALSE(Attached(list->scrollbar)) << "the owner that shows the list attaches it";

  auto* plain = dynamic_cast<Lumo::ListWidget*>(description.FindControl("Plain"));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->id, -1);
  EXPECT_EQ(plain->scrollbar->id, 0);
  // The top byte is the alpha when it is not zero: 0x80102030 is red 0x10, green 0x20, blue 0x30
  // at alpha 0x80. With a zero top byte, as in 0x00FF00 above, the colour comes out opaque.
  EXPECT_EQ(plain->PaletteEntry(Lumo::ListWidget::kHiliteTextColour), Lumo::RgbaColor(0x10, 0x20, 0x30, 0x80));
  ASSERT_NE(plain->font, nullptr);
  EXPECT_EQ(plain->font->Ascent(), 14) << "without a font the UI files' default";
}

TEST_F(UIDescriptionTest, ACheckboxWithoutDescriptionReadsItsStyleFromItsOwnSection) {
  WritePicture("box.png", 40, 20, 0xFF00FF00);
  WriteText("ui/box.txt",
            "[Box]\nType=CheckBox\nImage=box.png\nUncheckedRect=1,2,3,4\nCheckedRect=5,6,7,8\nDoFinger=1\n"
            "[Styled]\nType=CheckBox\nDescription=Missing\n");
  const UIDescription_t description("ui/box.txt", &screen_, Services());
  auto* box = dynamic_cast<Lumo::KTRCheckbox*>(description.FindControl("Box"));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->uncheckedImage, nullptr);
  // One Image key serves both states with the same image object; the two rectangles pick the part
  // for each state.
  EXPECT_EQ(box->uncheckedImage, box->checkedImage);
  EXPECT_EQ(box->uncheckedImage->PixelWidth(), 40);
  EXPECT_EQ(box->uncheckedRect, IntRect(1, 2, 3, 4));
  EXPECT_EQ(box->checkedRect, IntRect(5, 6, 7, 8));
  EXPECT_TRUE(box->handCursor);

  auto* styled = dynamic_cast<Lumo::KTRCheckbox*>(description.FindControl("Styled"));
  ASSERT_NE(styled, nullptr);
  EXPECT_EQ(styled->uncheckedImage, nullptr) << "a style that is not there applies nothing";
  EXPECT_EQ(description.Problems(),
            (std::vector<std::string>{"ui/box.txt [Styled] Description: \"Missing\" names no style"}));
}

// The section a gives no Level and is taken as level 0. A width and height of 0 take the picture's
// own size: b, 4 by 4 at 2,2, covers x and y from 2 to 5.
TEST_F(UIDescriptionTest, PicturesArePaintedByTheirLevelInSectionOrder) {
  WritePicture("red.png", 4, 4, 0xFFFF0000);
  WritePicture("blue.png", 4, 4, 0xFF0000FF);
  WriteText("ui/pictures.txt",
            "[b]\nType=Image\nImage=blue.png\nPosition=2,2,0,0\nLevel=1\n"
            "[a]\nType=Image\nImage=red.png\nPosition=0,0,0,0\n"
            "[c]\nType=Image\nImage=red.png\nPosition=6,0,0,0\nLevel=1\n"
            "[d]\nType=Image\nImage=IMAGE_NOTHING\n");
  const UIDescription_t description("ui/pictures.txt", &screen_, Services());
  ASSERT_EQ(description.Images().size(), 3u);
  EXPECT_TRUE(description.Images()[0].picture.OwnsImage());

  Lumo::MemoryImage target;
  target.MakeBlank(10, 6);
  std::fill(target.AccessPixels(), target.AccessPixels() + 60, 0xFF000000u);
  target.MarkPixelsChanged();
  {
    Lumo::Graphics graphics(&target);
    description.PaintImages(graphics, 1);
  }
  // The display image keeps its colours to within a step of the channel.
  const auto colourAt = [&target](int px, int py) { return target.AccessPixels()[py * 10 + px] & 0xFFFEFEFEu; };
  EXPECT_EQ(colourAt(0, 0), 0xFF000000u) << "level 0 is not painted with level 1";
  // The mask in colourAt clears the lowest bit of each colour channel, so full blue 0xFF0000FF
  // compares as 0xFF0000FE.
  EXPECT_EQ(colourAt(2, 2), 0xFF0000FEu);
  EXPECT_EQ(colourAt(6, 2), 0xFFFE0000u) << "c lies over b";
  EXPECT_EQ(colourAt(3, 5), 0xFF0000FEu);
  EXPECT_EQ(description.Problems(),
            (std::vector<std::string>{"ui/pictures.txt [d] Image: \"IMAGE_NOTHING\" is neither a picture file nor a "
                                      "loaded image resource: skipped"}));
}

TEST_F(UIDescriptionTest, PositionsWrittenBackReadBackAndKeepTheRestOfTheFile) {
  WriteText("ui/save.txt",
            "; the buttons\n[Play]\nType=Button\nID=1\nPosition=1,2,3,4\n; a note\nCaption=PLAY\n"
            "[Spot]\nType=Point\nX=5\nY=6\n");
  {
    UIDescription_t description("ui/save.txt", &screen_, Services());
    description.FindControl("Play")->SetBounds(70, 80, 90, 100);
    ASSERT_TRUE(description.SavePositions());
  }
  // The input ends its lines with a line feed alone, the saved file with carriage return and line
  // feed. Both comments and the Caption key survive, while the keys of Play come out as Caption,
  // ID, Position, Type, below the note.
  EXPECT_EQ(folder_.Read("ui/save.txt"),
            "; the buttons\r\n[Play]\r\n; a note\r\nCaption=PLAY\r\nID=1\r\nPosition=70,80,90,100\r\n"
            "Type=Button\r\n[Spot]\r\nType=Point\r\nX=5\r\nY=6\r\n");
  const UIDescription_t again("ui/save.txt", &screen_, Services());
  const Widget* play = again.FindControl("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ((IntRect(play->x, play->y, play->width, play->height)), IntRect(70, 80, 90, 100));
}

TEST_F(UIDescriptionTest, TheDescriptionDeletesWhatItMadeOnceAndLeavesTheOwnersOwnChildren) {
  WriteText("ui/own.txt", "[Made]\nType=Button\n[Kept]\nType=Button\nAddToWidget=0\n[List]\nType=ListBox\n");
  // This button lives on the stack, so the description's destructor must leave it alone: deleting
  // it would be undefined behaviour.
  Lumo::KTRButtonWidget own(5, &screen_);
  {
    const UIDescription_t description("ui/own.txt", &screen_, Services());
    screen_.AttachChild(&own);
    auto* list = dynamic_cast<Lumo::ListWidget*>(description.FindControl("List"));
    ASSERT_NE(list, nullptr);
    // The description made this scrollbar but did not attach it. Once the test has attached it,
    // the destructor must also take it off the screen, or screen_ would keep a pointer to a
    // deleted widget.
    screen_.AttachChild(list->scrollbar);
  }
  EXPECT_EQ(screen_.Children(), std::list<Widget*>{&own});
  // The button is destroyed at the end of the test body, before TearDown goes through the screen's
  // children, so it has to come off here.
  screen_.DetachChild(&own);
}

// A missing file and a file with just a comment behave alike: no controls, no problems, and
// nothing to save.
TEST_F(UIDescriptionTest, AMissingOrEmptyFileGivesAnEmptyDescription) {
  WriteText("ui/empty.txt", "; nothing\n");
  for (const char* path : {"ui/missing.txt", "ui/empty.txt"}) {
    UIDescription_t description(path, &screen_, Services());
    EXPECT_TRUE(screen_.Children().empty()) << path;
    EXPECT_TRUE(description.Problems().empty()) << path;
    EXPECT_FALSE(description.SavePositions()) << path;
  }
  EXPECT_FALSE(std::filesystem::exists("ui/missing.txt"));
}

}  // namespace
