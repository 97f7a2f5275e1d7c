/*
 * Runs tables of texts through the number parsers and compares both the success flag and the value
 * left in the output argument. Integers and decimals go through the narrow and the wide parser
 * with the same expectations, the wide text being made by WidenString. The last test covers the
 * opposite direction, from an int to grouped digits.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/NumberText.h"
#include "engine/base/TextConversion.h"

namespace {

using namespace Lumo;

struct IntegerCase {
  const char* text;
  bool parsed;
  int value;
};

// The hex prefix is recognized at the very start or as a bare x after a minus, so "-x1F" is -31
// while "-0x1F" fails. Values wrap at 32 bits: 4294967295 becomes -1. A lone "-" or "0x" counts as
// zero, but an empty text fails.
const IntegerCase kIntegerCases[] = {
    {"0x1F", true, 31}, {"0X1f", true, 31}, {"-12", true, -12},       {"-x1F", true, -31}, {"-", true, 0},
    {"0x", true, 0},    {"007", true, 7},   {"4294967295", true, -1}, {"-0x1F", false, 0}, {"00x5", false, 0},
    {"x1F", false, 0},  {" 12", false, 0},  {"+12", false, 0},        {"", false, 0},      {"12a", false, 0},
    {"0x1G", false, 0}, {"1.5", false, 0},  {"0xFFFFFFFF", true, -1},
};

TEST(NumberTextTest, ParsesIntegersNarrowAndWide) {
  for (const IntegerCase& c : kIntegerCases) {
    // 99 appears nowhere in the table, so a rejected text must actively set the output to 0 to
    // pass.
    int value = 99;
    EXPECT_EQ(ParseInteger(c.text, value), c.parsed) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    value = 99;
    EXPECT_EQ(ParseIntegerW(WidenString(c.text), value), c.parsed) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(NumberTextTest, ParsesDecimalsWithoutExponent) {
  struct Case {
    const char* text;
    bool parsed;
    double value;
  } cases[] = {
      {"-0.25", true, -0.25}, {"3", true, 3.0},         {"1.", true, 1.0}, {".", true, 0.0},
      {".5", true, 0.5},      {"12.125", true, 12.125}, {"3f", false, 0},  {"1e5", false, 0},
      {"+1", false, 0},       {"1.2.3", false, 0},      {"", false, 0},    {"1. 5", false, 0},
  };
  for (const auto& c : cases) {
    double value = 99;
    EXPECT_EQ(ParseDouble(c.text, value), c.parsed) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    value = 99;
    EXPECT_EQ(ParseDoubleW(WidenString(c.text), value), c.parsed) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

// Unlike the integer parser, this one accepts an empty text as 0 and rejects a 0x prefix.
TEST(NumberTextTest, ParsesBareHex) {
  struct Case {
    const char* text;
    bool parsed;
    std::uint32_t value;
  } cases[] = {
      {"ff", true, 0xFF}, {"DEADbeef", true, 0xDEADBEEF}, {"", true, 0}, {"0x1", false, 0}, {"-1", false, 0},
  };
  for (const auto& c : cases) {
    std::uint32_t value = 99;
    EXPECT_EQ(ParseHex(c.text, value), c.parsed) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(NumberTextTest, GroupsThousandsFromTheRight) {
  struct Case {
    int value;
    const wchar_t* text;
  } cases[] = {
      {0, L"0"},
      {999, L"999"},
      {1000, L"1,000"},
      {100000, L"100,000"},
      {1234567, L"1,234,567"},
      {INT_MAX, L"2,147,483,647"},
      {-5, L""},
  };
  // A negative number yields an empty text, not a grouped one with a sign.
  for (const auto& c : cases) EXPECT_EQ(GroupThousands(c.value), c.text) << c.value;
}

}  // namespace
