/*
 * Exercises tagged, wrapped and plain text painting through a Graphics whose image and font both
 * record what reaches them. A test paints, compares the font's records (position and text through
 * Drawn(), colour straight from font.drawn) and often checks the returned width or height. The
 * font advances 8 pixels a character and puts the first baseline 10 below the top; further lines
 * follow 16 apart unless a spacing is given, so n lines are 10 + 3 + 16 (n - 1) high. Colours set
 * by tags outlast a PaintTaggedText call, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cwchar>

#include "RecordingImage.h"
#include "engine/graphics/Graphics.h"
#include "tests/support/TestFont.h"

namespace Lumo {
namespace {

using Testing::RecordingImage;
using Testing::TestFont;

class GraphicsTextTest : public ::testing::Test {
 protected:
  GraphicsTextTest() { graphics.UseFont(&font); }

  // What the font drew, as "x,y:text" lines.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> lines;
    for (const TestFont::Drawn& d : font.drawn) {
      lines.push_back(std::to_string(d.x) + "," + std::to_string(d.y) + ":" +
                      std::string(d.text.begin(), d.text.end()));
    }
    return lines;
  }

  // The Graphics takes the address of the screen here and of the font in the constructor body.
  // Both are declared before it, so they exist when it is built and outlive it on destruction.
  RecordingImage screen{300, 200};
  TestFont font;
  Graphics graphics{&screen};
};

using Lines = std::vector<std::string>;

TEST_F(GraphicsTextTest, TagsChangeRedGreenBlueAndKeepAlpha) {
  graphics.SetPaintColor({0, 0, 0, 128});
  // The tag splits the string into two font calls and takes no width: ab covers 10 to 26, cd
  // starts at 26, and the result is 4 characters times 8, not counting the starting x.
  EXPECT_EQ(graphics.PaintTaggedText(L"ab^FF0000^cd", 10, 20, 0, -1, true, 0, -1, -1), 32);
  ASSERT_EQ(font.drawn.size(), 2u);
  EXPECT_EQ(Drawn(), (Lines{"10,20:ab", "26,20:cd"}));
  EXPECT_EQ(font.drawn[0].colour, RgbaColor(0, 0, 0, 128));
  EXPECT_EQ(font.drawn[1].colour, RgbaColor(255, 0, 0, 128));
  EXPECT_EQ(graphics.colour, RgbaColor(255, 0, 0, 128));  // the last tag's colour stays
}

TEST_F(GraphicsTextTest, CaretsAndMalformedTags) {
  // A doubled caret draws as one, so five characters measure 4 times 8. In the next call a tag
  // without its closing caret swallows the rest of the text and leaves abc at 24.
  EXPECT_EQ(graphics.PaintTaggedText(L"50^^%", 0, 0, 0, -1, true, 0, -1, -1), 32);
  EXPECT_EQ(graphics.PaintTaggedText(L"abc^FF", 0, 10, 0, -1, true, 0, -1, -1), 24);
  graphics.PaintTaggedText(L"x^fFzz00^y", 0, 20, 0, -1, true, 0, -1, -1);
  EXPECT_EQ(font.drawn.back().colour, RgbaColor(255, 0, 0, 255));  // any non-digit counts as 0
  graphics.PaintTaggedText(L"^oops!!^z", 0, 30, 0, -1, true, 0, -1, -1);
  EXPECT_EQ(font.drawn.back().colour, kOpaqueBlack);  // an o-tag other than oldclr is black
  EXPECT_EQ(Drawn(), (Lines{"0,0:50^%", "0,10:abc", "0,20:x", "8,20:y", "0,30:z"}));
}

TEST_F(GraphicsTextTest, WithTagsOffEveryCharacterIsText) {
  graphics.SetColourTags(false);
  EXPECT_EQ(graphics.PaintTaggedText(L"a^FF0000^b", 0, 0, 0, -1, true, 0, -1, -1), 80);
  EXPECT_EQ(Drawn(), (Lines{"0,0:a^FF0000^b"}));
}

TEST_F(GraphicsTextTest, OldColourGoesBackToTheResetColour) {
  graphics.SetPaintColor({10, 20, 30, 200});
  graphics.PaintTaggedText(L"a^00FF00^b^oldclr^c", 0, 0, 0, -1, true, 0, -1, -1);
  // In the call above, -1 makes oldclr return to the paint colour set beforehand. Here 0x0000FF
  // replaces its red, green and blue, while the alpha of 200 still comes from the paint colour.
  // Records 0 to 2 are a, b, c and records 3 and 4 are d, e.
  graphics.PaintTaggedText(L"^00FF00^d^oldclr^e", 0, 0, 0, -1, true, 0, -1, 0x0000FF);
  ASSERT_EQ(font.drawn.size(), 5u);
  EXPECT_EQ(font.drawn[1].colour, RgbaColor(0, 255, 0, 200));
  EXPECT_EQ(font.drawn[2].colour, RgbaColor(10, 20, 30, 200));
  EXPECT_EQ(font.drawn[4].colour, RgbaColor(0, 0, 255, 200));
}

TEST_F(GraphicsTextTest, JustificationRangeAndMeasuring) {
  // The text is 40 wide in a width of 100. Justification 0 centres it at 10 + (100 - 40) / 2 = 40,
  // and 1 puts it right at 10 + 100 - 40 = 70; the result stays the text's own width.
  EXPECT_EQ(graphics.PaintTaggedText(L"abcde", 10, 0, 100, 0, true, 0, -1, -1), 40);
  graphics.PaintTaggedText(L"abcde", 10, 0, 100, 1, true, 0, -1, -1);
  // Start 2 and length 3 pick cde, which begins at x itself with no gap for the skipped
  // characters. A length past the end, 99 from start 4, is cut to the two characters left.
  graphics.PaintTaggedText(L"abcdef", 0, 0, 0, -1, true, 2, 3, -1);
  graphics.PaintTaggedText(L"abcdef", 0, 5, 0, -1, true, 4, 99, -1);
  EXPECT_EQ(Drawn(), (Lines{"40,0:abcde", "70,0:abcde", "0,0:cde", "0,5:ef"}));
  // Measuring draws nothing and changes no colour.
  EXPECT_EQ(graphics.PaintTaggedText(L"^FF0000^ab", 0, 0, 0, 0, false, 0, -1, -1), 16);
  EXPECT_EQ(font.drawn.size(), 4u);
  EXPECT_EQ(graphics.colour, kOpaqueBlack);
}

TEST_F(GraphicsTextTest, LongWordsBreakBetweenCharactersAtLeastOnePerLine) {
  // Two characters take 16 of the 20 pixels and a third would need 24. The area's height of 0 does
  // not limit the lines: four of them give 10 + 3 + 3 * 16 = 61.
  EXPECT_EQ(graphics.PaintWrappedText({5, 100, 20, 0}, L"abcdefg", -1, -1, nullptr, -1, nullptr), 61);
  EXPECT_EQ(Drawn(), (Lines{"5,110:ab", "5,126:cd", "5,142:ef", "5,158:g"}));
  font.drawn.clear();
  // A width of 5 is less than one character, so a line must take one anyway or the wrapping would
  // never advance. The spacing of 10 replaces the font's 16.
  graphics.PaintWrappedText({0, 0, 5, 0}, L"xyz", 10, -1, nullptr, -1, nullptr);
  EXPECT_EQ(Drawn(), (Lines{"0,10:x", "0,20:y", "0,30:z"}));
}

TEST_F(GraphicsTextTest, LinesBreakAtSpacesWhichAreNotDrawn) {
  graphics.PaintWrappedText({0, 0, 48, 0}, L"one two", -1, -1, nullptr, -1, nullptr);
  EXPECT_EQ(Drawn(), (Lines{"0,10:one", "0,26:two"}));
}

// The widest line is the widest drawn, 8 pixels a character: neither the break nor what
// followed it, nor a newline's forced break, counts for the line it ended.
TEST_F(GraphicsTextTest, TheWidestLineIsTheWidestDrawn) {
  const struct {
    const wchar_t* text;
    int width;
    int lineWidth;  // -1: no line-width argument
    int widest;
  } cases[] = {
      {L"one two", 48, -1, 24},  {L"a\nb", 100, -1, 8},    {L"a\nbcd", 100, -1, 24},
      {L"aa bbbb", 100, -1, 56}, {L"ab cdef", 48, 30, 32}, {L"abc de f", 40, -1, 32},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a call that fails to write the result is noticed.
    int widest = -1;
    // The line width is read and written by the call, so each case hands over a copy.
    int lineWidth = c.lineWidth;
    graphics.PaintWrappedText({0, 0, c.width, 0}, c.text, -1, -1, &widest, -1, c.lineWidth < 0 ? nullptr : &lineWidth);
    EXPECT_EQ(widest, c.widest) << std::string(c.text, c.text + std::wcslen(c.text));
  }
}

TEST_F(GraphicsTextTest, NewlinesMakeEmptyLinesThatCountForTheHeight) {
  const int height = graphics.PaintWrappedText({0, 0, 100, 0}, L"a\n\nb", -1, -1, nullptr, -1, nullptr);
  EXPECT_EQ(height, 10 + 3 + 2 * 16);
  EXPECT_EQ(Drawn(), (Lines{"0,10:a", "0,42:b"}));
  // The incoming 12 is overwritten with the width of the last line, which is empty after the
  // trailing newline and so 0. That empty line still adds 16 to the height.
  int lineWidth = 12;
  const int trailing = graphics.PaintWrappedText({0, 0, 100, 0}, L"a\n", -1, -1, nullptr, -1, &lineWidth);
  EXPECT_EQ(trailing, 10 + 3 + 16);
  EXPECT_EQ(lineWidth, 0);
}

TEST_F(GraphicsTextTest, LineWidthContinuesAPreviousLine) {
  // ab ends at 30 + 16 = 46 and fits in 48; cdef does not and starts the next line at the left
  // edge. The variable then holds that last line's width, 4 times 8, ready for a following call.
  int lineWidth = 30;
  graphics.PaintWrappedText({0, 0, 48, 0}, L"ab cdef", -1, -1, nullptr, -1, &lineWidth);
  // 30 pixels less room for the first line, which starts 30 pixels to the right.
  EXPECT_EQ(Drawn(), (Lines{"30,10:ab", "0,26:cdef"}));
  EXPECT_EQ(lineWidth, 32);
}

TEST_F(GraphicsTextTest, LinesBelowTheClipAreSkippedButCounted) {
  // The baselines are 10, 26, 42 and 58. Line bb begins at 16, above the clip's bottom at 20, so
  // it is drawn; cc begins at 32 and is skipped. The last line, dd, still reaches the font
  // although it lies below the clip.
  graphics.SetClip(0, 0, 300, 20);
  const int height = graphics.PaintWrappedText({0, 0, 24, 0}, L"aa bb cc dd", -1, -1, nullptr, -1, nullptr);
  EXPECT_EQ(height, 10 + 3 + 3 * 16);
  EXPECT_EQ(Drawn(), (Lines{"0,10:aa", "0,26:bb", "0,58:dd"}));
}

TEST_F(GraphicsTextTest, TagsTakeNoRoomAndTheColourIsRestored) {
  graphics.SetPaintColor(kOpaqueWhite);
  int widest = 0;
  // The width of 16 holds exactly two characters, so a tag counted as text would break the lines
  // elsewhere.
  graphics.PaintWrappedText({0, 0, 16, 0}, L"^FF0000^ab ^oldclr^cd", -1, -1, &widest, -1, nullptr);
  EXPECT_EQ(Drawn(), (Lines{"0,10:ab", "0,26:cd"}));
  EXPECT_EQ(font.drawn[0].colour, RgbaColor(255, 0, 0, 255));
  EXPECT_EQ(font.drawn[1].colour, kOpaqueWhite);  // opaque white was not taken for -1
  EXPECT_EQ(graphics.colour, kOpaqueWhite);
}

TEST_F(GraphicsTextTest, CharacterLimitCutsTheText) {
  graphics.PaintWrappedText({0, 0, 100, 0}, L"abc def", -1, -1, nullptr, 5, nullptr);
  // The limit of 3 runs over the whole text, not over each line: ab uses two and leaves one for
  // the second line.
  graphics.PaintWrappedText({0, 0, 16, 0}, L"abcdef", -1, -1, nullptr, 3, nullptr);
  EXPECT_EQ(Drawn(), (Lines{"0,10:abc d", "0,10:ab", "0,26:c"}));
}

TEST_F(GraphicsTextTest, BaselineFormAndMeasuringDrawTheSameLines) {
  int measuredWidest = 0, paintedWidest = 0;
  // In 40 pixels each word gets its own line, three being exactly 5 times 8. The painted form must
  // therefore add three records, and the third from the end is the first line.
  const int measured = graphics.MeasureWrappedTextHeight(40, L"one two three", -1, &measuredWidest);
  EXPECT_TRUE(screen.calls.empty());
  const int painted = graphics.PaintWrappedTextAtBaseline(L"one two three", 0, 50, 40, -1, -1, &paintedWidest);
  EXPECT_EQ(measured, painted);
  EXPECT_EQ(measuredWidest, paintedWidest);
  EXPECT_EQ(font.drawn[font.drawn.size() - 3].y, 50);  // the first baseline at y
}

TEST_F(GraphicsTextTest, WithoutAFontNoTextIsDrawnOrMeasured) {
  graphics.UseFont(nullptr);
  graphics.PaintText(L"abc", 0, 0);
  EXPECT_EQ(graphics.PaintTaggedText(L"abc", 0, 0, 0, -1, true, 0, -1, -1), 0);
  EXPECT_EQ(graphics.PaintWrappedText({0, 0, 100, 0}, L"abc", -1, -1, nullptr, -1, nullptr), 0);
  EXPECT_EQ(graphics.PaintWrappedTextAtBaseline(L"abc", 0, 0, 100, -1, -1, nullptr), 0);
  EXPECT_EQ(graphics.MeasureWrappedTextHeight(100, L"abc", -1, nullptr), 0);
  EXPECT_TRUE(font.drawn.empty());
  EXPECT_TRUE(screen.calls.empty());
}

TEST_F(GraphicsTextTest, PlainTextIgnoresTagsAndGetsTheClip) {
  graphics.SetClip(0, 0, 50, 50);
  graphics.SetPaintColor({1, 2, 3, 4});
  // The glyphs start at 7, 15, 23, 31, 39, 47 and then 55, which is past the clip's right edge at
  // 50. A fill recorded at 55 is what the search below would find.
  graphics.PaintText(L"a^FF0000^b", 7, 9);
  EXPECT_EQ(Drawn(), (Lines{"7,9:a^FF0000^b"}));
  EXPECT_EQ(font.drawn[0].colour, RgbaColor(1, 2, 3, 4));
  // The test font drew its glyph blocks inside the clip only.
  for (const std::string& call : screen.calls) EXPECT_EQ(call.find("fill (5"), std::string::npos) << call;
}

}  // namespace
}  // namespace Lumo
