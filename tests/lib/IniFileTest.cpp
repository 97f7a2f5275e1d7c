/*
 * Fixes the reading and writing rules of IniFile_t: a table of texts is parsed and saved again,
 * and separate tests cover lookups, number conversion, loading and saving on disk. Parse and Load
 * fill the document, Section and GetString look things up and may add sections, and Save writes it
 * back in sorted order with CR LF ends. The round trip makes the rules visible, as dropped lines,
 * trimmed blanks and merged sections show in the saved text.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "TempFolder.h"
#include "lib/IniFile.h"

namespace {

struct RoundTripCase {
  const char* name;
  // A std::string and not a char pointer, because one case holds a NUL and gives its length.
  std::string text;
  std::string saved;  // what Save writes after parsing the text
};

class IniRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(IniRoundTripTest, ParsesAndSavesAsExpected) {
  TempFolder folder;
  IniFile_t ini;
  ini.Parse(GetParam().text.data(), GetParam().text.size(), true);
  ASSERT_TRUE(ini.Save(folder / "out.ini"));
  EXPECT_EQ(folder.Read("out.ini"), GetParam().saved);
}

// Sorting compares in lower case: _ comes before a but would come after A, so the order is _a, A,
// b. The length 16 of the NUL case is 5 + 3 + 1 + 2 + 3 + 2, with the NUL after a=1.
INSTANTIATE_TEST_SUITE_P(
    Table, IniRoundTripTest,
    ::testing::Values(
        RoundTripCase{"ValuesKeepLeadingBlanksKeysLoseThem", "[Main]\r\nlocale = ru\r\n", "[Main]\r\nlocale= ru\r\n"},
        RoundTripCase{"TabsAreNotTrimmed", "[s]\r\nkey\t=1\r\n", "[s]\r\nkey\t=1\r\n"},
        RoundTripCase{"LfOnlyTextIsOneLine", "[a]\nx=1\ny=2\n", "[a]\r\n"},
        RoundTripCase{"HeaderAfterAByteOrderMarkIsIgnored", "\xEF\xBB\xBF[s]\r\nk=v\r\n", ""},
        RoundTripCase{"IndentedHeaderInsideASectionIsAKey", "[a]\r\n [b]\r\n", "[a]\r\n[b]=\r\n"},
        RoundTripCase{"BareLineEmptiesAValueOfAnyCase", "[s]\r\na=1\r\nA\r\n", "[s]\r\na=\r\n"},
        RoundTripCase{"EmptyKeyIsDroppedWithItsComment", "[s]\r\n;c\r\n=x\r\nk=v\r\n", "[s]\r\nk=v\r\n"},
        RoundTripCase{"UnclosedHeaderAndBlanksInNames", "[Main\r\n[ Main ]\r\n", "[ Main ]\r\n[Main]\r\n"},
        RoundTripCase{"CommentAndBracketMeanNothingInValues", "[s]\r\nkey=;x\r\nkey2=[x]\r\n",
                      "[s]\r\nkey=;x\r\nkey2=[x]\r\n"},
        RoundTripCase{"HeaderInOtherCaseMergesIntoTheFirstSpelling", "[Main]\r\na=1\r\n[MAIN]\r\nb=2\r\n",
                      "[Main]\r\na=1\r\nb=2\r\n"},
        RoundTripCase{"CommentsStayWithHeadersAndKeysTrailingOnesGo", ";top\r\n[s]\r\n;about k\r\nk=v\r\n;trailing\r\n",
                      ";top\r\n[s]\r\n;about k\r\nk=v\r\n"},
        RoundTripCase{"BlankLineSeparatesACommentFromTheKey", "[s]\r\n;c\r\n\r\nk=v\r\n", "[s]\r\nk=v\r\n"},
        RoundTripCase{"CommentsBeforeTheFirstHeaderSurviveIgnoredLines", ";one\r\njunk\r\n;two\r\n[s]\r\n",
                      ";one\r\n;two\r\n[s]\r\n"},
        RoundTripCase{"NulEndsTheText", std::string("[s]\r\na=1\0\r\nb=2\r\n", 16), "[s]\r\na=1\r\n"},
        RoundTripCase{"UnderscoreSortsBeforeLetters", "[s]\r\nb=1\r\n_a=2\r\nA=3\r\n", "[s]\r\n_a=2\r\nA=3\r\nb=1\r\n"},
        RoundTripCase{"LoneCrIsPartOfTheLine", "[s]\r\nk=a\rb\r\nlast=no end", "[s]\r\nk=a\rb\r\nlast=no end\r\n"},
        RoundTripCase{"LastKeyWinsAndKeepsItsComment", "[s]\r\n;c\r\nk=1\r\nk=2\r\n", "[s]\r\n;c\r\nk=2\r\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(IniFileTest, LookupsInsertSectionsButNeverKeys) {
  IniFile_t ini;
  const std::string text = "[Main]\r\npartner=x\r\n";
  ini.Parse(text.data(), text.size(), true);
  ASSERT_EQ(ini.SectionCount(), 1u);
  std::string value;
  ini.GetString("main", "PARTNER", "none", value);
  EXPECT_EQ(value, "x");
  // Asking in a missing section adds that section, from 1 to 2, but the missing key stays missing
  // and the fallback is not stored.
  ini.GetString("Other", "key", "fallback", value);
  EXPECT_EQ(value, "fallback");
  EXPECT_EQ(ini.SectionCount(), 2u);
  EXPECT_FALSE(ini.Section("Other").HasKey("key"));
  ini.Section("Third");
  EXPECT_EQ(ini.SectionCount(), 3u);
}

TEST(IniFileTest, NumbersFollowTheCLibraryConversions) {
  IniFile_t ini;
  const std::string text =
      "[n]\r\nempty=\r\nword=abc\r\nlead= 12x\r\nneg=-7\r\nf=2.5e1\r\nhex=0x1F\r\nbare=ff\r\nbad=zz\r\n";
  ini.Parse(text.data(), text.size(), true);
  const IniSection& n = ini.Section("n");
  EXPECT_EQ(n.GetInt("missing", 9), 9);
  // A key with an empty value is present, so the result is 0 and not the default; a word without
  // digits gives 0 as well. GetHex differs: zz has no hex digit and gives the default.
  EXPECT_EQ(n.GetInt("empty", 9), 0);
  EXPECT_EQ(n.GetInt("word", 9), 0);
  EXPECT_EQ(n.GetInt("lead", 9), 12);
  EXPECT_EQ(n.GetInt("neg", 9), -7);
  EXPECT_FLOAT_EQ(n.GetFloat("f", 1.0f), 25.0f);
  EXPECT_FLOAT_EQ(n.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(n.GetHex("hex", 0), 31u);
  EXPECT_EQ(n.GetHex("bare", 0), 255u);
  EXPECT_EQ(n.GetHex("bad", 77), 77u);
}

TEST(IniFileTest, EmptyTextLeavesTheDocumentEvenWhenClearing) {
  IniFile_t ini;
  ini.Section("kept");
  ini.Parse("", 0, true);
  EXPECT_EQ(ini.SectionCount(), 1u);
  const char nul[] = {'\0'};
  ini.Parse(nul, 1, true);  // a text that is empty before its NUL still clears
  EXPECT_EQ(ini.SectionCount(), 0u);
}

TEST(IniFileTest, SetStringKeepsTheKeysComment) {
  IniFile_t ini;
  const std::string text = "[s]\r\n;why\r\nk=1\r\n";
  ini.Parse(text.data(), text.size(), true);
  // K finds the entry k, so the value changes while the key's spelling and comment stay.
  ini.Section("s").SetString("K", "2");
  TempFolder folder;
  ASSERT_TRUE(ini.Save(folder / "x.ini"));
  EXPECT_EQ(folder.Read("x.ini"), "[s]\r\n;why\r\nk=2\r\n");
}

TEST(IniFileTest, LoadFindsTheFileInAnyCaseAndMissingFilesChangeNothing) {
  TempFolder folder;
  folder.Write("Data/Settings.INI", "[Main]\r\nlocale=en\r\n");
  IniFile_t ini;
  ini.Load(folder / "data\\settings.ini", true);
  std::string locale;
  ini.GetString("Main", "locale", "", locale);
  EXPECT_EQ(locale, "en");

  // With the flag true a successful load would clear first, so the count of 1 shows that a failed
  // one leaves the document untouched.
  ini.Load(folder / "missing.ini", true);
  EXPECT_EQ(ini.SectionCount(), 1u);
  ini.Load(folder.Path().string(), true);  // a folder is no file
  EXPECT_EQ(ini.SectionCount(), 1u);
}

TEST(IniFileTest, SaveReplacesTheFileWholeOrNotAtAll) {
  TempFolder folder;
  folder.Write("a.ini", "old");
  IniFile_t ini;
  ini.Section("new").SetString("k", "v");
  ASSERT_TRUE(ini.Save(folder / "a.ini"));
  EXPECT_EQ(folder.Read("a.ini"), "[new]\r\nk=v\r\n");

  EXPECT_FALSE(ini.Save(folder / "no/such/folder/a.ini"));
  // Write permission is taken from the folder and not from a.ini, so the failure below means that
  // Save needs to create a file beside it.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::geteuid() != 0) {  // root writes anywhere
    EXPECT_FALSE(ini.Save(folder / "a.ini"));
  }
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(folder.Read("a.ini"), "[new]\r\nk=v\r\n");
  // One entry is left: neither a finished nor a failed Save leaves a second file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// The shipped data keeps its CR LF line ends through the repository, or the reader would see
// each file as one line.
TEST(IniFileTest, TheShippedSettingsFileReadsWithItsLineEnds) {
  IniFile_t ini;
  ini.Load(LUMO_ASSETS_DIR "/settings.ini", true);
  std::string locale;
  ini.GetString("Main", "locale", "", locale);
  EXPECT_EQ(locale, "en");
  EXPECT_TRUE(ini.Section("Main").HasKey("partner"));
}

TEST(IniFileTest, RandomBytesNeverBreakTheReader) {
  // A fixed seed makes a failing round repeatable.
  std::mt19937 generator(20261214);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(generator() % 4096, '\0');
    // About one byte in eight is drawn from the 7 characters with a meaning in the format, so
    // headers, keys and line ends turn up far more often than in plain random bytes.
    for (char& c : bytes) c = static_cast<char>(generator() % 8 == 0 ? "[];=\r\n "[generator() % 7] : generator());
    IniFile_t ini;
    ini.Parse(bytes.data(), bytes.size(), true);
    for (auto section = ini.SectionsBegin(); section != ini.SectionsEnd(); ++section) {
      // Lines are split at CR LF, so a key can never hold the pair.
      for (const auto& [key, entry] : section->second) EXPECT_EQ(key.find("\r\n"), std::string::npos);
    }
  }
}

}  // namespace
