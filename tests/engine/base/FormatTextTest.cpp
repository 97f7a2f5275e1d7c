#include <gtest/gtest.h>

#include <string>

#include "engine/base/DebugOutput.h"
#include "engine/base/FormatText.h"

namespace {

using namespace Lumo;

TEST(FormatTextTest, KeepsEveryCharacterAtTheFirstBufferBoundaryAndBeyond) {
  for (std::size_t length : {159u, 160u, 161u, 200u, 321u, 5000u}) {
    const std::string filler(length, 'x');
    EXPECT_EQ(FormatText("%s", filler.c_str()), filler) << length;
    // The argument after the long one is read again on each larger attempt.
    EXPECT_EQ(FormatText("%s|%d|%s", filler.c_str(), 42, "end"), filler + "|42|end") << length;
    const std::wstring wideFiller(length, L'\u0416');
    EXPECT_EQ(FormatTextW(L"%s|%d", wideFiller.c_str(), 42), wideFiller + L"|42") << length;
  }
}

TEST(FormatTextTest, CutsATextLongerThanTheLargestBuffer) {
  const std::string filler(1'400'000, 'y');
  EXPECT_EQ(FormatText("%s", filler.c_str()).size(), 1'310'720u);
}

TEST(FormatTextTest, UsesTheOriginalMeaningsOfStringConversions) {
  EXPECT_EQ(FormatTextW(L"%s+%hs+%S+%ls+%ws", L"w1", "n1", "n2", L"w2", L"w3"), L"w1+n1+n2+w2+w3");
  EXPECT_EQ(FormatText("%s+%ls+%S", "n1", L"w1", L"w2"), "n1+w1+w2");
  EXPECT_EQ(FormatTextW(L"%c%hc%C%lc", L'\u0416', 'a', 'b', L'\u4E0D'), L"\u0416ab\u4E0D");
  // Narrow text widens byte by byte; wide text narrows with '?' for what has no byte.
  EXPECT_EQ(FormatTextW(L"%hs", "caf\xE9"), L"caf\u00E9");
  EXPECT_EQ(FormatText("%ls", L"caf\u00E9 \u0420"), "caf\xE9 ?");
  EXPECT_EQ(FormatTextW(L"[%s]", static_cast<const wchar_t*>(nullptr)), L"[(null)]");
}

TEST(FormatTextTest, FormatsNumbersWidthsAndPrecisions) {
  EXPECT_EQ(FormatTextW(L"%5.2f|%-4d|%04x|%lld|%+d", 3.14159, 7, 255, 1LL << 40, 5),
            L" 3.14|7   |00ff|1099511627776|+5");
  EXPECT_EQ(FormatText("%*.*s|%-*d|%.*f", 6, 2, "abcdef", 3, 1, 1, 2.25), "    ab|1  |2.2");
  EXPECT_EQ(FormatTextW(L"%*s|%-3c|", -3, L"a", L'b'), L"a  |b  |");
  EXPECT_EQ(FormatTextW(L"%zu %hd %hhu", static_cast<std::size_t>(7), 70000, 300), L"7 4464 44");
}

TEST(FormatTextTest, ShowsPercentSignsAndUnknownConversionsAsTheyStand) {
  EXPECT_EQ(FormatText("100%%"), "100%");
  EXPECT_EQ(FormatTextW(L"a%nb%"), L"a%nb%");
  EXPECT_EQ(FormatTextW(L"%y%d", 3), L"%y3");
}

TEST(FormatTextTest, ChecksFormatsFromDataAgainstTheArguments) {
  EXPECT_EQ(FormatDataTextW(L"Level %d of %s", 3, std::wstring(L"\u0420")), L"Level 3 of \u0420");
  EXPECT_EQ(FormatDataTextW(L"%hs/%ls", std::string("n"), L"w"), L"n/w");
  EXPECT_EQ(FormatDataText("%s scored %lld", "Ann", 5LL), "Ann scored 5");
  EXPECT_EQ(FormatDataTextW(L"%*d", 4, 1), L"   1");
  EXPECT_EQ(FormatDataTextW(L"Score", 5), L"Score");  // an unused argument is harmless

  const wchar_t* mismatched[] = {
      L"Level %s",   // an int where a string is read
      L"%d and %d",  // a second int never passed
      L"%d",         // a 64-bit value where an int is read (checked below with the right type)
      L"%n",         // never supported
      L"%5",         // a conversion cut off
  };
  EXPECT_EQ(FormatDataTextW(mismatched[0], 1), mismatched[0]);
  EXPECT_EQ(FormatDataTextW(mismatched[1], 1), mismatched[1]);
  EXPECT_EQ(FormatDataTextW(mismatched[2], 1LL), mismatched[2]);
  EXPECT_EQ(FormatDataTextW(mismatched[3], 1), mismatched[3]);
  EXPECT_EQ(FormatDataTextW(mismatched[4], 1), mismatched[4]);
  EXPECT_EQ(FormatDataText("%hs", std::wstring(L"w")), "%hs");
}

TEST(FormatTextTest, DebugPrintSendsTheNarrowedTextToStandardError) {
  testing::internal::CaptureStderr();
  DebugPrintW(L"x=%d %s\n", 5, L"caf\u00E9");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "x=5 caf\xE9\n");
}

}  // namespace
