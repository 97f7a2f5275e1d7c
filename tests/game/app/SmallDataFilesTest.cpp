/*
 * Writes small text files into the test's folder, loads them through the music list, the
 * background table and the game settings, and checks what each makes of gaps, odd spacing, missing
 * files and extreme numbers. Each loader is an object of its own that is filled by Load and then
 * only asked, so the tests share nothing but the fixture's file helpers. A file that is not there
 * leaves an empty list or the default values. The object registry takes no file and is checked
 * empty.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "game/app/BackgroundTable.h"
#include "game/app/GameSettings.h"
#include "game/app/MusicList.h"
#include "game/app/ObjectRegistry.h"

namespace {

class SmallDataFilesTest : public GameDataTest {};

// Groups are numbered over sections in name order, then over keys in name order, whatever the
// order in the file: Calm/z is 0, Play/a is 1, Play/b is 2. The blank between the commas of "dawn,
// ,dusk" and the end of "mist," make no track, and an index outside gives an empty name or a count
// of 0.
TEST_F(SmallDataFilesTest, EveryMusicKeyIsAGroupOfTrimmedNames) {
  WriteText("music.txt",
            "[Play]\n"
            "b=dawn, ,dusk\n"
            "a= river ,rain,mist,\n"
            "[Calm]\n"
            "z=bamboo\n");
  MusicList music;
  music.Load("music.txt");
  ASSERT_EQ(music.GroupCount(), 3);
  EXPECT_EQ(music.TrackCount(0), 1);  // section "Calm" before "Play"
  EXPECT_EQ(music.TrackName(0, 0), "bamboo");
  EXPECT_EQ(music.TrackCount(1), 3);  // key "a" before "b"
  EXPECT_EQ(music.TrackName(1, 0), "river");
  EXPECT_EQ(music.TrackName(1, 2), "mist");
  EXPECT_EQ(music.TrackCount(2), 2);
  EXPECT_EQ(music.TrackName(2, 1), "dusk");
  EXPECT_EQ(music.TrackName(2, 2), "");
  EXPECT_EQ(music.TrackName(3, 0), "");
  EXPECT_EQ(music.TrackName(-1, 0), "");
  EXPECT_EQ(music.TrackCount(-1), 0);

  MusicList none;
  none.Load("no-such-music.txt");
  EXPECT_EQ(none.GroupCount(), 0);
}

TEST_F(SmallDataFilesTest, BackgroundPointsDropEmptyPieces) {
  WriteText("backs.txt", "[Garden]\nImage=images/garden.jpg\nPoints=10,20;;30,40 ; \n[Empty]\n");
  BackgroundTable backgrounds;
  backgrounds.Load("backs.txt");
  ASSERT_EQ(backgrounds.All().size(), 2u);
  // The section is spelled "Garden" in the file, so this lookup also needs the table to compare
  // names without regard to letter case; at() would throw otherwise.
  const BackgroundTable::Background& garden = backgrounds.All().at("garden");
  EXPECT_EQ(garden.imageFile, "images/garden.jpg");
  EXPECT_EQ(garden.points, (std::vector<Lumo::IntPoint>{{10, 20}, {30, 40}}));
  EXPECT_TRUE(backgrounds.All().at("Empty").points.empty());
}

TEST_F(SmallDataFilesTest, SettingsGiveTheBonusesWithTheirDefaults) {
  GameSettings missing;
  missing.Load("no-such-settings.txt");
  WriteText("other.txt", "[Other]\nTimeBonus=1\n");
  GameSettings withoutBonuses;
  withoutBonuses.Load("other.txt");
  for (const GameSettings* settings : {&missing, &withoutBonuses}) {
    const BonusValues& bonuses = settings->Bonuses();
    EXPECT_EQ(bonuses.timeBonus, 1000);
    EXPECT_EQ(bonuses.simplePair, 150);
    EXPECT_EQ(bonuses.seasonPair, 400);
    EXPECT_EQ(bonuses.flowerPair, 350);
    EXPECT_EQ(bonuses.goldPair, 500);
  }

  WriteText("settings.txt", "[Bonuses]\nTimeBonus=2000\nBonusSimple=10\nBonusSeason=20\nBonusGold=30\n");
  GameSettings settings;
  settings.Load("settings.txt");
  EXPECT_EQ(settings.Bonuses().timeBonus, 2000);
  // BonusFlower is left out of the file on purpose: a missing key keeps its own default of 350
  // while its neighbours change.
  EXPECT_EQ(settings.Bonuses().simplePair, 10);
  EXPECT_EQ(settings.Bonuses().seasonPair, 20);
  EXPECT_EQ(settings.Bonuses().flowerPair, 350);
  EXPECT_EQ(settings.Bonuses().goldPair, 30);
  std::string kept;
  settings.File().GetString("Bonuses", "BonusGold", "", kept);
  EXPECT_EQ(kept, "30");
}

// Every bonus stops at 0 and 10000: a swap collection as large as a layout (500 places) then
// scores the simple bonus times 250 on each of its tiles and still fits an int. The first file
// is a damaged one as found.
TEST_F(SmallDataFilesTest, BonusesBeyondWhatAScoreCanUseStopAtTheirBounds) {
  // With the largest simple bonus the score named above is 10000 * 250 * 500 = 1,250,000,000,
  // below the int limit of 2,147,483,647. In the first text the section's bracket is never closed,
  // yet its key still counts and 99999999 becomes 10000.
  struct Case {
    const char* text;
    BonusValues bonuses;
  } const cases[] = {
      {"[Bonuses\r\nBonusSimple=99999999", {1000, 10000, 400, 350, 500}},
      {"[Bonuses]\r\nTimeBonus=2147483647\r\nBonusSimple=-2147483648\r\nBonusSeason=10001\r\nBonusFlower=-1\r\n"
       "BonusGold=10000\r\n",
       {10000, 0, 10000, 0, 10000}},
      {"[Bonuses]\r\nTimeBonus=0\r\nBonusSimple=1\r\nBonusSeason=9999\r\n", {0, 1, 9999, 350, 500}},
  };
  for (const Case& c : cases) {
    WriteBytes("settings.txt", c.text);
    GameSettings settings;
    settings.Load("settings.txt");
    const BonusValues& bonuses = settings.Bonuses();
    EXPECT_EQ(bonuses.timeBonus, c.bonuses.timeBonus) << c.text;
    EXPECT_EQ(bonuses.simplePair, c.bonuses.simplePair) << c.text;
    EXPECT_EQ(bonuses.seasonPair, c.bonuses.seasonPair) << c.text;
    EXPECT_EQ(bonuses.flowerPair, c.bonuses.flowerPair) << c.text;
    EXPECT_EQ(bonuses.goldPair, c.bonuses.goldPair) << c.text;
  }
}

TEST(ObjectRegistryTest, NothingIsRegistered) {
  const ObjectRegistry registry;
  RegistryObject object;
  EXPECT_EQ(registry.FindByName("jade"), nullptr);
  EXPECT_EQ(registry.FindByName(""), nullptr);
  // An unknown object and null both give 0, not -1, so the result alone does not tell that an
  // object was found.
  EXPECT_EQ(registry.IndexOf(&object), 0);
  EXPECT_EQ(registry.IndexOf(nullptr), 0);
}

}  // namespace
