/*
 * Checks the text helpers that split, trim, cut and copy C strings, and the parser that hands out
 * the lines of a text. Trimming and cutting change the caller's buffer and return pointers into
 * it, so the tests pass writable arrays. The parser works from a pointer and a length, and returns
 * null when no line is left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/StrParser.h"
#include "lib/StrUtils.h"

namespace {

struct SplitCase {
  const char* name;
  const char* text;
  char separator;
  std::vector<std::string> pieces;
};

class SplitTrimmedTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTrimmedTest, GivesTrimmedNonEmptyPieces) {
  // The old element must be gone afterwards, which shows that SplitTrimmed clears the vector
  // before filling it.
  std::vector<std::string> out = {"stale"};
  EXPECT_EQ(SplitTrimmed(GetParam().text, GetParam().separator, out), static_cast<int>(GetParam().pieces.size()));
  EXPECT_EQ(out, GetParam().pieces);
}

// The lambda turns each case's name into the test's suffix. Names must therefore be unique and
// made of characters that GoogleTest accepts, without blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTrimmedTest,
    ::testing::Values(SplitCase{"BlanksAndEmptyPiecesVanish", " a , b ,, c ", ',', {"a", "b", "c"}},
                      SplitCase{"OnlyBlanks", "   ", ',', {}}, SplitCase{"OnlySeparators", ",,,", ',', {}},
                      SplitCase{"NoSeparator", "  word  ", ',', {"word"}}, SplitCase{"Null", nullptr, ',', {}},
                      SplitCase{"Empty", "", ',', {}}, SplitCase{"TabsStay", "x\t,y", ',', {"x\t", "y"}},
                      SplitCase{"NulSeparatorIsNoSeparator", "a,b", '\0', {"a,b"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(StrUtilsTest, TrimAndCutWorkInPlace) {
  char blanks[] = "   ";
  EXPECT_STREQ(TrimSpaces(blanks), "");
  char padded[] = "  a b  ";
  EXPECT_STREQ(TrimSpaces(padded), "a b");
  EXPECT_EQ(TrimSpaces(nullptr), nullptr);

  char list[] = "k=v";
  char* start = nullptr;
  char* rest = CutAtChar(list, &start, '=');
  EXPECT_STREQ(start, "k");
  EXPECT_STREQ(rest, "v");
  char single[] = "v";
  // Without a separator the rest is the empty string at the end, not null. Null comes back for
  // empty input, so a loop over pieces can stop there.
  EXPECT_EQ(*CutAtChar(single, &start, '='), '\0');
  char empty[] = "";
  EXPECT_EQ(CutAtChar(empty, &start, '='), nullptr);

  // The copy is made with new[], so it needs delete[], which the array form of unique_ptr
  // supplies.
  std::unique_ptr<char[]> copy(StrDupNew("copy"));
  EXPECT_STREQ(copy.get(), "copy");
  EXPECT_EQ(StrDupNew(nullptr), nullptr);
}

TEST(StrParserTest, SkipsCommentsAndBlankLinesAndTurnsTabsIntoSpaces) {
  const std::string text = ";c\r\n   \n v\t";
  com_string::StrParser_t parser(text.data(), static_cast<uint32_t>(text.size()));
  EXPECT_STREQ(parser.NextLine(), " v ");
  EXPECT_EQ(parser.NextLine(), nullptr);
  EXPECT_EQ(parser.NextLine(), nullptr);
}

TEST(StrParserTest, NulBytesEndLinesAndBlankThenSemicolonIsALine) {
  // The length 21 is given explicitly because the literal contains a NUL, at which the usual
  // constructor would stop. A semicolon starts a comment only in the first column, so " ;kept"
  // survives.
  const std::string text("one\0two\r\n ;kept\n;gone", 21);
  com_string::StrParser_t parser(text.data(), static_cast<uint32_t>(text.size()));
  EXPECT_STREQ(parser.NextLine(), "one");
  EXPECT_STREQ(parser.NextLine(), "two");
  EXPECT_STREQ(parser.NextLine(), " ;kept");
  EXPECT_EQ(parser.NextLine(), nullptr);

  parser.SetText("", 0);
  EXPECT_EQ(parser.NextLine(), nullptr);
  parser.SetText("again", 5);
  EXPECT_STREQ(parser.NextLine(), "again");
}

}  // namespace
