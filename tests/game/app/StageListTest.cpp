/*
 * Writes stage files and lists of stage files, then checks the stages, levels and running level
 * numbers built from them. A Stage reads its pictures and numbers from "Main" and makes a level of
 * each section whose name holds "Level"; a StageList opens the files its "Stages" section names
 * and counts levels across them. Sections and keys are taken in name order, not file order, and
 * the map positions depend on that order too. Numbers out of range are brought to a bound or to 0
 * while the file is read, so code that uses a level need not check them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameDataTestSupport.h"
#include "game/app/StageList.h"

namespace {

class StageListTest : public GameDataTest {};

// The file lists Level2 before Level1 to show that levels are sorted by section name. Level1 gives
// only a layout, so its other numbers show the defaults: 3 clothes, 5 bonuses, 20 minutes, type 0.
TEST_F(StageListTest, AStageFileGivesItsPicturesAndLevelsInSectionOrder) {
  WriteText("stage.txt",
            "[Main]\n"
            "Name=StageJadeValley\n"
            "Back=images/back.jpg\n"
            "Pers=images/guide.png\n"
            "PersAppear=3\n"
            "Games=3,1; ;5,2\n"
            "MapPos=10,20;30,40\n"
            "Day=images/day.jpg\n"
            "Night=images/night.jpg\n"
            "HeroDay=images/heroday.png\n"
            "HeroNight=images/heronight.png\n"
            "MapImage=images/map.jpg\n"
            "HeroX=700\n"
            "[Level2]\n"
            "Name=  LevelSecond \n"
            "Layout=second.lay\n"
            "ClothesCount=1\n"
            "BonusCount=2\n"
            "Time=12\n"
            "Type=4\n"
            "[Level1]\n"
            "Layout=first.lay\n"
            "[level3]\n"
            "Layout=not a level: the name must hold \"Level\" as spelled\n");
  const Stage stage("stage.txt");
  EXPECT_EQ(stage.name, "StageJadeValley");
  EXPECT_EQ(stage.background, "images/back.jpg");
  EXPECT_EQ(stage.characterPicture, "images/guide.png");
  // Files count levels from 1 and the code from 0, so PersAppear=3 is read as 2.
  EXPECT_EQ(stage.characterAppearLevel, 2);
  EXPECT_EQ(stage.dayPicture, "images/day.jpg");
  EXPECT_EQ(stage.nightPicture, "images/night.jpg");
  EXPECT_EQ(stage.heroDayPicture, "images/heroday.png");
  EXPECT_EQ(stage.heroNightPicture, "images/heronight.png");
  EXPECT_EQ(stage.mapPicture, "images/map.jpg");
  EXPECT_EQ(stage.heroX, 700);
  EXPECT_EQ(stage.heroY, 0);

  // The same step down applies to the first number of each pair: "3,1; ;5,2" puts game 1 at level
  // 2 and game 2 at level 4. The blank piece between them is dropped, and a level without a pair
  // gives -1.
  EXPECT_EQ(stage.MiniGameForLevel(2), 1);
  EXPECT_EQ(stage.MiniGameForLevel(4), 2);
  EXPECT_EQ(stage.MiniGameForLevel(0), -1);
  EXPECT_EQ(stage.ItemNameForKey("anything"), "");

  ASSERT_EQ(stage.LevelCount(0), 2);
  const StageLevel& first = *stage.LevelAt(0, 0);
  EXPECT_EQ(first.layout, "first.lay");
  EXPECT_EQ(first.mapX, 10);
  EXPECT_EQ(first.mapY, 20);
  EXPECT_EQ(first.clothesCount, 3);
  EXPECT_EQ(first.bonusCount, 5);
  EXPECT_EQ(first.timeMinutes, 20);
  EXPECT_EQ(first.type, 0);
  const StageLevel& second = *stage.LevelAt(1, 0);
  EXPECT_EQ(second.name, "LevelSecond");
  EXPECT_EQ(second.mapX, 30);
  EXPECT_EQ(second.mapY, 40);
  EXPECT_EQ(second.clothesCount, 1);
  EXPECT_EQ(second.bonusCount, 2);
  EXPECT_EQ(second.timeMinutes, 12);
  EXPECT_EQ(second.type, 4);

  // Lists 1 and 2 stay empty; any other type reads list 0.
  EXPECT_EQ(stage.LevelCount(1), 0);
  EXPECT_EQ(stage.LevelCount(2), 0);
  EXPECT_EQ(stage.LevelCount(7), 2);
  // LevelAt takes the position first and the list type second, so this asks list 0 for a third
  // level and the last check asks the empty list 1 for its first.
  EXPECT_EQ(stage.LevelAt(2, 0), nullptr);
  EXPECT_EQ(stage.LevelAt(-1, 0), nullptr);
  EXPECT_EQ(stage.LevelAt(0, 1), nullptr);
}

TEST_F(StageListTest, MapPositionsFollowTheSectionsPlaceAmongAllSections) {
  WriteText("shifted.txt",
            "[Main]\nMapPos=10,20;30,40;50,60\n"
            "[Intro]\nName=sorts before the levels\n"
            "[Level1]\n[Level2]\n");
  const Stage shifted("shifted.txt");
  // In name order Intro is section 0, Level1 is 1, Level2 is 2 and Main is 3. Level1 therefore
  // takes the second pair, 30,40, and Level2 the third, 50,60; the first pair goes to no level.
  // Adding a section that sorts before the levels moves every marker by one pair.
  ASSERT_EQ(shifted.LevelCount(0), 2);
  EXPECT_EQ(shifted.LevelAt(0, 0)->mapX, 30);
  EXPECT_EQ(shifted.LevelAt(1, 0)->mapX, 50);

  // Without a "Main" section nothing is added that would move the levels.
  WriteText("nomain.txt", "[Level1]\n[Level2]\n");
  const Stage noMain("nomain.txt");
  EXPECT_EQ(noMain.LevelCount(0), 2);
  EXPECT_EQ(noMain.characterAppearLevel, 0);
}

// Level numbers outside 0 .. 100000 count as 0, as numbers that do not read; the first two
// files are damaged ones as found.
TEST_F(StageListTest, LevelNumbersOutOfRangeCountAsZero) {
  // The range is checked before 1 is taken off, so a refused number ends as -1, which is no level:
  // 100001 counts as 0 and gives -1, while 100000 is kept and gives 99999. A file without
  // PersAppear gives 0 instead, as the second case shows. A pair with a refused level stays in the
  // list with its game number.
  struct Case {
    const char* text;
    int appearLevel;
    std::vector<std::pair<int, int>> miniGames;
  } const cases[] = {
      {"[Main]\r\nPersAppear=-2147483648\r\n", -1, {}},
      {"[Main]\r\nGames=-2147483648,1\r\n", 0, {{-1, 1}}},
      {"[Main]\r\nPersAppear=100001\r\nGames=2147483647,4;100000,5;0,6;-1,7\r\n",
       -1,
       {{-1, 4}, {99999, 5}, {-1, 6}, {-1, 7}}},
      {"[Main]\r\nPersAppear=100000\r\n", 99999, {}},
  };
  for (const Case& c : cases) {
    WriteBytes("stage.txt", c.text);
    const Stage stage("stage.txt");
    EXPECT_EQ(stage.characterAppearLevel, c.appearLevel) << c.text;
    EXPECT_EQ(stage.miniGames, c.miniGames) << c.text;
  }
}

// A level's time stops at 0 and a day's minutes, its pickups at 0 and 500 of each kind (a
// layout's places), its map position a million pixels from the origin: a time in updates,
// the pickups together and a marker's centre fit an int. The first three files are damaged
// ones as found.
TEST_F(StageListTest, LevelNumbersBeyondWhatALevelCanUseStopAtTheirBounds) {
  // "Level01" sorts before "Main", so the only level is section 0 and takes the first MapPos pair
  // even where Main follows it in the text.
  constexpr const char* kLevel = "[Level01]\r\nName=LevelMorningMist\r\nLayout=pagoda.lay\r\nType=0\r\n";
  // Unlike the level numbers above, these values stop at the nearest bound instead of falling to
  // 0: 2147483647 minutes become 1440, which is 24 * 60. Keys left out give 3 clothes and 5
  // bonuses, and the last case sits exactly on the bounds and is kept unchanged.
  struct Case {
    std::string text;
    int minutes, clothes, bonuses, mapX, mapY;
  } const cases[] = {
      {std::string(kLevel) + "Time=2147483647\r\n[Main]\r\nName=StageJadeValley\r\nMapPos=222,534\r\n", 1440, 3, 5,
       222, 534},
      {std::string(kLevel) + "Time=15\r\nClothesCount=2147483647\r\nBonusCount=5\r\n[Main]\r\nMapPos=222,534\r\n", 15,
       500, 5, 222, 534},
      {std::string(kLevel) + "Time=15\r\n[Main]\r\nName=StageJadeValley\r\nMapPos=2147483647,534\r\n", 15, 3, 5,
       1000000, 534},
      {std::string(kLevel) + "Time=-2147483648\r\nClothesCount=-2147483648\r\nBonusCount=2147483647\r\n[Main]\r\n"
                             "MapPos=-2147483648,2147483647\r\n",
       0, 0, 500, -1000000, 1000000},
      {std::string(kLevel) + "Time=1440\r\nClothesCount=500\r\nBonusCount=0\r\n[Main]\r\nMapPos=-1000000,-1000000\r\n",
       1440, 500, 0, -1000000, -1000000},
  };
  for (const Case& c : cases) {
    WriteBytes("stage.txt", c.text);
    const Stage stage("stage.txt");
    ASSERT_EQ(stage.LevelCount(0), 1) << c.text;
    const StageLevel& level = *stage.LevelAt(0, 0);
    EXPECT_EQ(level.timeMinutes, c.minutes) << c.text;
    EXPECT_EQ(level.clothesCount, c.clothes) << c.text;
    EXPECT_EQ(level.bonusCount, c.bonuses) << c.text;
    EXPECT_EQ(level.mapX, c.mapX) << c.text;
    EXPECT_EQ(level.mapY, c.mapY) << c.text;
  }
}

TEST_F(StageListTest, RunningLevelNumbersCountAcrossTheStages) {
  WriteText("three.txt", "[Level1]\n[Level2]\n[Level3]\n");
  WriteText("four.txt", "[Level1]\n[Level2]\n[Level3]\n[Level4]\nLayout=last.lay\n");
  WriteText("list.txt", "[Stages]\n1=three.txt\n2=four.txt\n");
  StageList list("list.txt");
  ASSERT_EQ(list.StageCount(), 2);
  EXPECT_EQ(list.TotalLevels(), 7);
  // The running number is the levels of the stages before plus the position: 3 + 2 = 5. A stage
  // past the list adds up all stages, which gives the total of 7.
  EXPECT_EQ(list.GlobalLevelIndex(1, 2), 5);
  EXPECT_EQ(list.GlobalLevelIndex(9, 0), 7);
  EXPECT_EQ(list.SplitGlobalIndex(5), (std::pair{1, 2}));
  EXPECT_EQ(list.SplitGlobalIndex(3), (std::pair{1, 0}));
  // A running number outside the list splits to stage 0, level 0, the same pair as the valid
  // number 0. Only LevelAtGlobalIndex, with its null, tells the two apart.
  EXPECT_EQ(list.SplitGlobalIndex(7), (std::pair{0, 0}));
  EXPECT_EQ(list.SplitGlobalIndex(-1), (std::pair{0, 0}));
  EXPECT_EQ(list.LevelAtGlobalIndex(6)->layout, "last.lay");
  EXPECT_EQ(list.LevelAtGlobalIndex(7), nullptr);
  EXPECT_EQ(list.LevelAtGlobalIndex(-1), nullptr);
  EXPECT_EQ(list.StageAt(2), nullptr);

  // The list type picks which of each stage's level lists is counted. List 1 is empty in both
  // stages, so the total drops to 0 and even running number 0 finds no level.
  list.activeListType = 1;
  EXPECT_EQ(list.TotalLevels(), 0);
  EXPECT_EQ(list.LevelAtGlobalIndex(0), nullptr);
}

TEST_F(StageListTest, StagesComeInKeyNameOrderAndMissingFilesGiveEmptyStages) {
  WriteText("one.txt", "[Level1]\n");
  WriteText("two.txt", "[Level1]\n[Level2]\n");
  WriteText("list.txt", "[Stages]\n2=two.txt\n10=one.txt\n3=missing.txt\n");
  const StageList list("list.txt");
  ASSERT_EQ(list.StageCount(), 3);
  EXPECT_EQ(list.StageAt(0)->LevelCount(0), 1);  // "10" sorts before "2"
  EXPECT_EQ(list.StageAt(1)->LevelCount(0), 2);
  // A file that cannot be read still takes its place as a stage without levels, so the numbers of
  // the other stages do not shift.
  EXPECT_EQ(list.StageAt(2)->LevelCount(0), 0);

  EXPECT_EQ(StageList("no-such-list.txt").StageCount(), 0);
}

}  // namespace
