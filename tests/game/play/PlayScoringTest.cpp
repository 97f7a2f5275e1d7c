/*
 * Checks the score arithmetic of a level: the bonus for a tile group, the amount shown on
 * collection tiles, the penalty for an undo, the time bonus and the limit for a fast level. Each
 * function works only on its arguments, so the tests are tables of inputs and expected numbers.
 * Times are in updates, 6000 to the minute.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/play/PlayScoring.h"

namespace Lumo {
namespace {

// Bonuses that tell the fields apart.
BonusValues Distinct() {
  // No two fields are equal, so a group that reads the wrong field gives a wrong number.
  BonusValues bonuses;
  bonuses.simplePair = 11;
  bonuses.flowerPair = 22;
  bonuses.seasonPair = 33;
  bonuses.goldPair = 44;
  return bonuses;
}

TEST(PlayScoringTest, TileGroupsMapToTheirBonusAndEveryOtherGroupToGold) {
  const struct {
    int group;
    int defaults;
    int distinct;
  } cases[] = {{0, 150, 11}, {1, 350, 22}, {2, 400, 33}, {3, 500, 44}, {7, 500, 44}, {-1, 500, 44}};
  for (const auto& c : cases) {
    EXPECT_EQ(PlayScoring::GroupBonus(BonusValues(), c.group), c.defaults) << "group " << c.group;
    EXPECT_EQ(PlayScoring::GroupBonus(Distinct(), c.group), c.distinct) << "group " << c.group;
  }
}

TEST(PlayScoringTest, CollectionTilesEachShowTheSimpleBonusTimesHalfTheirCount) {
  const struct {
    int tiles;
    int perTile;
  } cases[] = {{6, 450}, {5, 300}, {4, 300}, {2, 150}, {1, 0}, {0, 0}};
  // Half the count is a whole-number division: 5 tiles give 2, so each shows 2 * 150 = 300, and a
  // single tile gives 0.
  for (const auto& c : cases) {
    EXPECT_EQ(PlayScoring::CollectionTileAmount(BonusValues(), c.tiles), c.perTile) << c.tiles << " tiles";
  }
  EXPECT_EQ(PlayScoring::CollectionTileAmount(BonusValues(), 6) * 6, 2700);
}

TEST(PlayScoringTest, UndoTakesOffWhatTheUndoneRecordsScored) {
  // The groups can be fewer than the records, because a record without a tileset entry has no
  // group. Both are passed, as the sum runs over the groups while the doubling in swap mode looks
  // at the number of records.
  const struct {
    const char* name;
    int gameType;
    std::vector<int> groups;
    int records;
    int penalty;
  } cases[] = {
      {"classic pair of seasons", 0, {2, 2}, 2, 2 * 400},
      {"classic pair of flowers", 0, {1, 1}, 2, 2 * 350},
      {"classic simple pair", 0, {0, 0}, 2, 2 * 150},
      {"gold group 3 costs the gold bonus per record", 0, {3, 3}, 2, 2 * 500},
      {"any higher group is gold", 0, {9, 9}, 2, 2 * 500},
      {"a record without a tileset entry costs nothing", 0, {2}, 2, 400},
      {"no record with an entry", 0, {}, 2, 0},
      {"the other modes go by group too", 4, {2, 2}, 2, 2 * 400},
      {"swap mode below four records: the simple bonus each, groups ignored", 1, {2, 1, 3}, 3, 3 * 150},
      {"swap mode with four records: twice the simple bonus each", 1, {0, 0, 0, 0}, 4, 4 * 2 * 150},
      {"swap mode counts every record for the doubling", 1, {0, 0, 0}, 4, 3 * 2 * 150},
  };
  for (const auto& c : cases) {
    // In the last case 4 records turn the doubling on but only 3 groups are paid for: 3 * 2 * 150
    // = 900.
    EXPECT_EQ(PlayScoring::UndoPenalty(BonusValues(), c.gameType, c.groups, c.records), c.penalty) << c.name;
  }
  EXPECT_EQ(PlayScoring::UndoPenalty(Distinct(), 1, {0, 0}, 2), 2 * 11);
  EXPECT_EQ(PlayScoring::UndoPenalty(Distinct(), 0, {1, 3}, 2), 22 + 44);
}

// Adventure: the minutes left, pro rata; simple mode: the minutes of "Time" not used.
TEST(PlayScoringTest, TheTimeBonusPaysForTheMinutesLeftAndNothingForOvertime) {
  const struct {
    bool adventure;
    int time;
    int minutes;
    int timeBonus;
    int expected;
  } cases[] = {
      {true, 15000, 3, 1000, 2500},  // 2 : 30 left
      {true, 9000, 5, 700, 1050},    // 1 : 30 left, 1050.1 truncated
      {true, 0, 3, 1000, 0},         // 1 / 6 of a unit, truncated
      {false, 6001, 5, 1000, 4000},  // one minute of five taken
      {false, 30001, 5, 1000, 0},    // all of it taken
      {false, 36001, 5, 1000, 0},    // over time: never below 0
      {false, 3001, 2, 600, 900},    // half a minute taken of two
  };
  // The expected values follow from one update more on the adventure clock, 9001 / 6000 * 700 =
  // 1050.1, and one less on the simple clock, which starts at 1: (6001 - 1) / 6000 is one minute
  // used, and the four left pay 4000.
  for (const auto& c : cases) {
    EXPECT_EQ(PlayScoring::TimeBonus(c.adventure, c.time, c.minutes, c.timeBonus), c.expected)
        << (c.adventure ? "adventure " : "simple ") << c.time;
  }
}

TEST(PlayScoringTest, AFastLevelTakesLessThanTwoThirdsOfItsTime) {
  EXPECT_TRUE(PlayScoring::IsFastTime(5, 6001));
  // Five minutes are 30000 updates. The limit lies between 19700 and 19900, slightly under the
  // exact two thirds of 20000, and a level with 0 minutes is never fast.
  EXPECT_TRUE(PlayScoring::IsFastTime(5, 19700));
  EXPECT_FALSE(PlayScoring::IsFastTime(5, 19900));
  EXPECT_FALSE(PlayScoring::IsFastTime(0, 1));
}

}  // namespace
}  // namespace Lumo
