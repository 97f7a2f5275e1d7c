/*
 * Checks the ranking of high scores, the default table and the byte layout of its file, including
 * files that are short or damaged. Most tests load the fixture's table first, from a missing file
 * for the defaults or from bytes they wrote, then insert or save and compare scores, names or
 * stored bytes. Short files are read as far as they go, while a cut name or surplus bytes bring
 * back the defaults and keep the file beside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "GameDataTestSupport.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"

namespace {

using namespace std::string_literals;

class HighScoreTableTest : public GameDataTest {
 protected:
  // Loading a missing file succeeds and fills in the ten default entries. It also tells the table
  // its path, which a later Save() writes to.
  HighScoreTable& DefaultTable() {
    HighScoreTable& table = *highScores_;
    EXPECT_TRUE(table.Load(DataPath("scoretable.dat")));  // no file yet
    return table;
  }
  // Walks until EntryAt() returns null, so it also shows how many entries there are. It looks at
  // highScores_ only, not at a second table that a test reads back.
  std::vector<int> Scores() const {
    std::vector<int> scores;
    for (int i = 0; const HighScoreEntry* entry = highScores_->EntryAt(i); ++i) scores.push_back(entry->score);
    return scores;
  }
};

TEST_F(HighScoreTableTest, TheDefaultTableTakesItsNamesFromTheStrings) {
  WriteText("termins.txt", "[HighScores]\nUser0=Mei\nUser9=Kenji\n");
  strings_->Load("termins.txt");
  HighScoreTable& table = DefaultTable();
  EXPECT_EQ(Scores(), (std::vector<int>{10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}));
  EXPECT_EQ(table.EntryAt(0)->name, L"Mei");
  EXPECT_EQ(table.EntryAt(1)->name, L"User1");  // no text: the key
  EXPECT_EQ(table.EntryAt(9)->name, L"Kenji");
  EXPECT_EQ(table.EntryAt(9)->stage, 0);
  EXPECT_EQ(table.EntryAt(10), nullptr);
  EXPECT_EQ(table.EntryAt(-1), nullptr);
}

// A new score goes below those equal to it: 10000 ties with the best and gets rank 1. A tie with
// the last, 1000, would be rank 10, outside the table, and gives -1.
TEST_F(HighScoreTableTest, InsertionRanksBelowEqualScoresAndDropsTheLast) {
  struct Case {
    const char* what;
    int score;
    int rank;
  };
  const Case cases[] = {
      {"equal to the best", 10000, 1},  {"above all", 10001, 0}, {"equal to the last", 1000, -1},
      {"just above the last", 1001, 9}, {"below all", 5, -1},
  };
  for (const Case& c : cases) {
    // Nothing is saved in this loop, so the file stays missing and each case starts again from the
    // defaults.
    HighScoreTable& table = DefaultTable();
    EXPECT_EQ(table.Insert(L"Ann", c.score, 1, 2), c.rank) << c.what;
    const std::vector<int> scores = Scores();
    ASSERT_EQ(scores.size(), 10u) << c.what;
    if (c.rank < 0) continue;
    EXPECT_EQ(scores[c.rank], c.score) << c.what;
    EXPECT_EQ(table.EntryAt(c.rank)->name, L"Ann");
    EXPECT_EQ(table.EntryAt(c.rank)->stage, 1);
    EXPECT_EQ(table.EntryAt(c.rank)->level, 2);
    // The only 1000 was the tenth default entry, which any successful insertion pushes out.
    EXPECT_EQ(std::count(scores.begin(), scores.end(), 1000), 0) << c.what;  // dropped
  }
}

// One entry of "scoretable.dat": score, stage, level, name.
const std::string kDefaultTableAfterZoe =
    "\x10\x27\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00User0"
    "\x28\x23\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00User1"
    "\x40\x1F\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00User2"
    "\x4C\x1D\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00\x03\x00Zo\xEB"  // 7500, stage 2, level 3
    "\x58\x1B\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00User3"
    "\x70\x17\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00User4"
    "\x88\x13\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00User5"
    "\xA0\x0F\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00User6"
    "\xB8\x0B\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00User7"
    "\xD0\x07\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00User8"s;

TEST_F(HighScoreTableTest, TheFileHoldsTheEntriesInOrderByteForByte) {
  HighScoreTable& table = DefaultTable();
  EXPECT_EQ(table.Insert(L"Zo\u00EB", 7500, 2, 3), 3);
  ASSERT_TRUE(table.Save());
  EXPECT_EQ(ReadBytes("data/scoretable.dat"), kDefaultTableAfterZoe);

  // A second table proves that the values come from the file and not from memory.
  HighScoreTable read(*context_, *strings_);
  read.Load(DataPath("scoretable.dat"));
  EXPECT_EQ(read.EntryAt(3)->name, L"Zo\u00EB");
  EXPECT_EQ(read.EntryAt(3)->score, 7500);
  EXPECT_EQ(read.EntryAt(3)->level, 3);
  EXPECT_EQ(read.EntryAt(9)->name, L"User8");
}

// Without a Load() there is no path to write to, and Save() still reports success.
TEST_F(HighScoreTableTest, SavingBeforeLoadingWritesNothing) {
  EXPECT_TRUE(highScores_->Save());
  EXPECT_TRUE(AllFiles().empty());
}

TEST_F(HighScoreTableTest, AShortFileReadsWhatIsMissingAsZeroAndEmptyNames) {
  HighScoreTable& table = *highScores_;
  struct Case {
    const char* what;
    std::size_t length;
    std::vector<int> scores;
  };
  // A default entry takes 4 + 4 + 4 + 2 + 5 = 19 bytes. A field cut short reads as zero, not as
  // the bytes present: the second case holds 40 1F, the low half of 8000, yet gives 0. The third
  // keeps 8000, since only the name's length is cut.
  const Case cases[] = {
      {"two whole entries", 2 * 19, {10000, 9000, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"cut inside a score", 2 * 19 + 2, {10000, 9000, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"cut inside a length", 2 * 19 + 12 + 1, {10000, 9000, 8000, 0, 0, 0, 0, 0, 0, 0}},
      {"nothing", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    WriteBytes("data/scoretable.dat", kDefaultTableAfterZoe.substr(0, c.length));
    table.Load(DataPath("scoretable.dat"));
    EXPECT_EQ(Scores(), c.scores) << c.what;
    EXPECT_EQ(table.EntryAt(9)->name, L"") << c.what;
  }
  WriteBytes("data/scoretable.dat", kDefaultTableAfterZoe.substr(0, 2 * 19));
  table.Load(DataPath("scoretable.dat"));
  EXPECT_EQ(table.EntryAt(1)->name, L"User1");
  EXPECT_FALSE(std::filesystem::exists(DataPath("scoretable.dat.bad")));

  // Noise of any length still gives ten entries, and inserting still works.
  std::mt19937 random(7);
  for (int round = 0; round < 100; ++round) {
    std::string noise(random() % 300, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    WriteBytes("data/scoretable.dat", noise);
    table.Load(DataPath("scoretable.dat"));
    ASSERT_EQ(Scores().size(), 10u);
    // The largest int is at least equal to whatever score the noise produced.
    table.Insert(L"Ann", 0x7FFFFFFF, 0, 0);
    ASSERT_EQ(Scores().size(), 10u);
  }
}

// The first case promises a name of 5 bytes and holds 3. The others go on after the tenth entry,
// where even a single zero byte is too much.
TEST_F(HighScoreTableTest, ANameLongerThanTheFileOrAnEleventhEntryMakesTheDefaultTableAndKeepsTheFile) {
  const std::string eleventh = "\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00X"s;
  const std::string cases[] = {
      kDefaultTableAfterZoe.substr(0, 19 + 14 + 3),  // cut inside "User1"
      kDefaultTableAfterZoe + eleventh,
      kDefaultTableAfterZoe + "\x00"s,
  };
  HighScoreTable& table = *highScores_;
  for (const std::string& damaged : cases) {
    WriteBytes("data/scoretable.dat", damaged);
    table.Load(DataPath("scoretable.dat"));
    EXPECT_EQ(Scores(), (std::vector<int>{10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}));
    EXPECT_EQ(table.EntryAt(3)->name, L"User3");
    // The table is loaded from a new damaged file each time, and the copy from the round before is
    // replaced.
    EXPECT_EQ(ReadBytes("data/scoretable.dat.bad"), damaged);
  }
}

// Names from the strings are not bound by the rule for player names: 29 characters, spaces and an
// apostrophe must survive saving and loading without the file being taken for damaged.
TEST_F(HighScoreTableTest, DefaultNamesOfAnyTextStayValid) {
  WriteText("termins.txt", "[HighScores]\nUser0=Mei Ling of the Jade Mountain\nUser1=O'Brien\n");
  strings_->Load("termins.txt");
  DefaultTable().Save();
  HighScoreTable read(*context_, *strings_);
  read.Load(DataPath("scoretable.dat"));
  EXPECT_EQ(read.EntryAt(0)->name, L"Mei Ling of the Jade Mountain");
  EXPECT_EQ(read.EntryAt(1)->name, L"O'Brien");
  EXPECT_EQ(Scores()[9], 1000);
  EXPECT_FALSE(std::filesystem::exists(DataPath("scoretable.dat.bad")));
}

}  // namespace
