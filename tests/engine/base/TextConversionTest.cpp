/*
 * Checks the conversions between narrow and wide text, the ASCII-only case and white-space
 * helpers, and UTF-8 decoding. Two kinds of widening are kept apart: WidenString maps one byte to
 * one character, while Utf8ToWide decodes sequences and puts U+FFFD where that fails.
 * DecodeUtf8Char is tested alone first, as it reports a bad sequence by consuming nothing rather
 * than by a replacement.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/base/TextConversion.h"

namespace {

using namespace Lumo;

TEST(TextConversionTest, WidensAndNarrowsByteForByte) {
  EXPECT_EQ(WidenString("caf\xE9\x80"), L"caf\u00E9\u0080");
  EXPECT_EQ(NarrowString(L"caf\u00E9\u00FF"), "caf\xE9\xFF");
  EXPECT_EQ(NarrowString(L"ok \u0420"), "");  // no single-byte form: nothing, not half a text
  EXPECT_EQ(FromAppString(ToAppString("a\0b")), std::string("a\0b"));
}

// Bytes and characters outside A to Z and a to z must pass unchanged, even where Unicode has a
// case pair, as for U+00E9 and U+00C9.
TEST(TextConversionTest, ChangesTheCaseOfAsciiLettersOnly) {
  EXPECT_EQ(UpperCaseCopy("az AZ \xE9\xFF"), "AZ AZ \xE9\xFF");
  EXPECT_EQ(LowerCaseCopy("AZ [@] \xC9"), "az [@] \xC9");
  EXPECT_EQ(UpperCaseCopyW(L"yes \u00E9\u0430"), L"YES \u00E9\u0430");
  EXPECT_EQ(LowerCaseCopyW(L"ON \u00C9\u0410"), L"on \u00C9\u0410");
}

TEST(TextConversionTest, TrimsOnlyAsciiWhiteSpaceTestedOnTheWholeCharacter) {
  EXPECT_EQ(TrimWhitespace(" \t\r\n\v\f"), "");
  EXPECT_EQ(TrimWhitespace("\t a b \n"), "a b");
  // 0xA0 and 0x85 are blanks in some single-byte code pages but must survive here.
  EXPECT_EQ(TrimWhitespace("\xA0x\x85"), "\xA0x\x85");
  // U+0420 and U+010A have 0x20 and 0x0A as their low byte; U+3000 is no C-locale blank.
  EXPECT_EQ(TrimWhitespaceW(L" \u0420 \u010A\n"), L"\u0420 \u010A");
  EXPECT_EQ(TrimWhitespaceW(L"\u3000x\u00A0"), L"\u3000x\u00A0");
}

// An empty pattern is found at index 0 of a non-empty text, but an empty text gives -1 even for an
// empty pattern.
TEST(TextConversionTest, FindsSubstringsIgnoringAsciiCase) {
  struct Case {
    const char* text;
    const char* pattern;
    int index;
  } cases[] = {
      {"Hello World", "WORLD", 6},
      {"aab", "AB", 1},
      {"abc", "", 0},
      {"", "", -1},
      {"abc", "abcd", -1},
      {"abc", "x", -1},
      {"\xE9t\xE9", "T\xE9", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindSubstringNoCase(c.text, c.pattern), c.index) << c.text << " / " << c.pattern;
}

TEST(TextConversionTest, OrdersNoCaseAsFoldedUnsignedBytes) {
  const LessNoCase less;
  EXPECT_TRUE(less("abc", "ABD"));
  // Neither order being less is what makes the two spellings one key in a map; a comparison that
  // was true both ways would break std::map.
  EXPECT_FALSE(less("Draw", "DRAW"));
  EXPECT_FALSE(less("DRAW", "Draw"));
  EXPECT_TRUE(less("ab", "ABC"));  // a text sorts before its extensions
  EXPECT_TRUE(less("_", "A"));     // 'A' folds to 'a' (0x61), above '_' (0x5F)
  EXPECT_TRUE(less("z", "\xE9"));  // bytes compare unsigned
  std::map<std::string, int, LessNoCase> map{{"Draw", 1}};
  // Finds the existing "Draw" entry and overwrites its value, so the size stays 1.
  map["DRAW"] = 2;
  EXPECT_EQ(map.size(), 1u);
  // Looking up a string_view without building a std::string compiles only if the comparator is
  // transparent.
  EXPECT_EQ(map.find(std::string_view("draw"))->second, 2);
}

// A success advances the cursor by the sequence length: E2 82 AC gives 0x2000 + 0x80 + 0x2C =
// U+20AC from 3 bytes. Well-formed sequences of four or five bytes are consumed whole but yield
// U+FFFD, since the result has 16 bits. Overlong forms, surrogates, U+FFFE and U+FFFF are refused.
TEST(TextConversionTest, DecodesOneUtf8Character) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t available;
    int consumed;
    char16_t character;
  } cases[] = {
      {"ascii", "A", 1, 1, u'A'},
      {"two bytes", "\xC3\xA9", 2, 2, u'\u00E9'},
      {"cyrillic er", "\xD0\xA0", 2, 2, u'\u0420'},
      {"three bytes", "\xE2\x82\xAC", 3, 3, u'\u20AC'},
      {"above U+FFFF", "\xF0\x9F\x98\x80", 4, 4, u'\uFFFD'},
      {"five bytes", "\xF8\x88\x80\x80\x80", 5, 5, u'\uFFFD'},
      {"nothing available", "A", 0, 0, 0},
      {"cut short", "\xE2\x82\xAC", 2, 0, 0},
      {"lone continuation", "\x80", 1, 0, 0},
      {"bad continuation", "\xC3\x41", 2, 0, 0},
      {"lead FC", "\xFC\x80\x80\x80\x80\x80", 6, 0, 0},
      {"overlong two", "\xC0\xAF", 2, 0, 0},
      {"overlong three", "\xE0\x80\xAF", 3, 0, 0},
      {"overlong four", "\xF0\x8F\xBF\xBF", 4, 0, 0},
      {"overlong five", "\xF8\x87\xBF\xBF\xBF", 5, 0, 0},
      {"surrogate", "\xED\xA0\x80", 3, 0, 0},
      {"U+FFFE", "\xEF\xBF\xBE", 3, 0, 0},
      {"U+FFFF", "\xEF\xBF\xBF", 3, 0, 0},
  };
  for (const Case& c : cases) {
    const auto* start = reinterpret_cast<const unsigned char*>(c.bytes.data());
    const unsigned char* cursor = start;
    // The '?' must still be there after a failure, which shows that neither the character nor the
    // cursor is touched when 0 is returned.
    char16_t character = u'?';
    EXPECT_EQ(DecodeUtf8Char(&cursor, c.available, &character), c.consumed) << c.name;
    EXPECT_EQ(cursor, start + c.consumed) << c.name;
    EXPECT_EQ(character, c.consumed ? c.character : u'?') << c.name;
  }
}

TEST(Utf8ToWideTest, DecodesUtf8AndReplacesWhatIsNotUtf8) {
  struct Case {
    const char* what;
    std::string utf8;
    std::wstring wide;
  };
  // The number of bytes one U+FFFD stands for varies. After C3 without a continuation, the '(' is
  // kept as a character of its own, whereas the overlong pair C0 AF and the cut-off pair E2 82
  // each become a single replacement.
  const Case cases[] = {
      {"ascii", "Tiles", L"Tiles"},
      {"two- and three-byte characters", "Zo\xC3\xAB \xE9\xBE\x8D", L"Zo\u00EB \u9F8D"},
      {"empty", "", L""},
      {"a lead byte without its continuation", "a\xC3(b", L"a\uFFFD(b"},
      {"a stray continuation byte", "a\x80z", L"a\uFFFDz"},
      {"an overlong slash", "\xC0\xAF!", L"\uFFFD!"},
      {"an encoded surrogate", "\xED\xA0\x80.", L"\uFFFD."},
      {"a sequence cut off at the end", "ok\xE2\x82", L"ok\uFFFD"},
      {"a byte that starts nothing", "\xFF", L"\uFFFD"},
      {"a character beyond 16 bits", "\xF0\x9F\x80\x84", L"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.what;
}

}  // namespace
