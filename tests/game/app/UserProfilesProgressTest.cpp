/*
 * Exercises how a player's progress through the adventure is kept: level order, scores, level
 * records, mini-game flags and found items. The fixture adds a player, selects the adventure mode
 * and restarts it, so its tests begin at stage 0 with the order 0, 1, 2. Tests change progress
 * through the profiles object and read or preset the same state through the current progress
 * block. The last test uses the base fixture instead, where no player is current, and pins the
 * fallback answers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ProfilesTestSupport.h"

namespace {

// The adventure's stages have 3 and 4 levels.
class UserProfilesProgressTest : public ProfilesTest {
 protected:
  // The order matters: progress belongs to the current player and mode, so both must be set before
  // RestartMode can build that block's level order.
  void SetUp() override {
    ProfilesTest::SetUp();
    AddPlayer(L"Ann");
    Profiles().SetCurrentMode(UserProfile::kAdventureMode);
    Profiles().RestartMode();
  }
  // Fetches the block anew on each call, so it follows a mode change. It needs a current player,
  // since CurrentProgress() is null without one.
  ModeProgress& Block() { return *Profiles().CurrentProgress(); }
};

TEST_F(UserProfilesProgressTest, AdvanceLevelWalksTheLevelsThenTheStagesThenStops) {
  UserProfiles& profiles = Profiles();
  EXPECT_EQ(Block().levelOrder, (std::vector<int>{0, 1, 2}));
  // Nonzero values, so that the zeros checked after the advance prove a reset.
  Block().secondPickupCount = Block().thirdPickupCount = 5;

  EXPECT_EQ(profiles.AdvanceLevel(), 1);  // next level of the stage
  EXPECT_EQ(Block().levelPosition, 1);
  // A finished level's entry becomes -1 in place, so the other levels keep their positions.
  EXPECT_EQ(Block().levelOrder, (std::vector<int>{-1, 1, 2}));
  EXPECT_EQ(Block().secondPickupCount, 0);
  EXPECT_EQ(Block().thirdPickupCount, 0);
  EXPECT_EQ(profiles.AdvanceLevel(), 1);
  EXPECT_TRUE(profiles.IsLastLevelOfStage());

  EXPECT_EQ(profiles.AdvanceLevel(), 0);  // first level of the next stage
  EXPECT_EQ(Block().stageIndex, 1);
  EXPECT_EQ(Block().levelPosition, 0);
  EXPECT_EQ(Block().levelOrder, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(profiles.IsLastLevelOfStage());

  // Three advances go from position 0 to 3, the last of four levels. The fourth call still marks
  // that entry done, though stage and position stay.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(profiles.AdvanceLevel(), 1);
  EXPECT_EQ(profiles.AdvanceLevel(), 2);  // no stage left: nothing moves
  EXPECT_EQ(Block().stageIndex, 1);
  EXPECT_EQ(Block().levelPosition, 3);
  EXPECT_EQ(Block().levelOrder, (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(profiles.CurrentLevelIndex(), 3);  // a done entry answers with the position
}

TEST_F(UserProfilesProgressTest, PostponeMovesTheCurrentLevelToTheEnd) {
  UserProfiles& profiles = Profiles();
  profiles.PostponeCurrentLevel();
  EXPECT_EQ(Block().levelOrder, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(profiles.CurrentLevelIndex(), 1);
  // The advance turns 1, 2, 0 into -1, 2, 0 at position 1. Postponing then moves level 2 behind
  // level 0 and leaves the done entry in front.
  EXPECT_EQ(profiles.AdvanceLevel(), 1);
  profiles.PostponeCurrentLevel();
  EXPECT_EQ(Block().levelOrder, (std::vector<int>{-1, 0, 2}));
  EXPECT_EQ(profiles.CurrentLevelIndex(), 0);

  Block().levelPosition = 9;  // as a developer key may leave it
  profiles.PostponeCurrentLevel();
  // Position 9 lies outside the three entries, so the order stays untouched and the position
  // itself is the answer.
  EXPECT_EQ(Block().levelOrder, (std::vector<int>{-1, 0, 2}));
  EXPECT_EQ(profiles.CurrentLevelIndex(), 9);
}

TEST_F(UserProfilesProgressTest, FirstLevelWithoutRecord) {
  UserProfiles& profiles = Profiles();
  profiles.AddLevelRecord(0);
  profiles.AddLevelRecord(-1);  // ignored
  profiles.AddLevelRecord(2);
  EXPECT_EQ(Block().levelRecords.size(), 2u);
  // The argument is a count of levels: 3 checks levels 0 to 2, and only 1 lacks a record. A count
  // of 1 checks level 0 alone, which has one.
  EXPECT_EQ(profiles.FirstLevelWithoutRecord(3), 1);
  EXPECT_EQ(profiles.FirstLevelWithoutRecord(1), -1);
  profiles.AddLevelRecord(1);
  EXPECT_EQ(profiles.FirstLevelWithoutRecord(3), -1);
  EXPECT_EQ(profiles.FirstLevelWithoutRecord(4), 3);
  EXPECT_EQ(profiles.FirstLevelWithoutRecord(0), -1);
  // Records stay in the order added, so level 2 is at index 1. The result points at the stored
  // record, not a copy.
  EXPECT_EQ(profiles.FindLevelRecord(2), &Block().levelRecords[1]);
  EXPECT_EQ(profiles.FindLevelRecord(5), nullptr);
}

// A player's file may hold any score: the sums stop at the largest int as they stop at 0.
TEST_F(UserProfilesProgressTest, ScoresStopAtTheLargestIntInsteadOfWrapping) {
  constexpr int kTop = std::numeric_limits<int>::max();
  UserProfiles& profiles = Profiles();
  Block().levelScore = kTop - 100;
  // The plain sum would pass the largest int by 150.
  profiles.AddLevelScore(250);
  EXPECT_EQ(Block().levelScore, kTop);
  profiles.AddLevelScore(-kTop);
  EXPECT_EQ(Block().levelScore, 0);
  Block().gameScore = kTop - 1;
  profiles.AddGameScore(kTop);
  EXPECT_EQ(Block().gameScore, kTop);
  profiles.AddGameScore(-5);
  EXPECT_EQ(Block().gameScore, kTop - 5);
  Block().gameScore = -10;  // as a damaged file may hold it
  profiles.AddGameScore(std::numeric_limits<int>::min());
  EXPECT_EQ(Block().gameScore, 0);
}

TEST_F(UserProfilesProgressTest, ScoresFlagsMiniGamesAndFoundItems) {
  UserProfiles& profiles = Profiles();
  profiles.AddLevelScore(50);
  profiles.AddLevelScore(-80);
  EXPECT_EQ(Block().levelScore, 0);
  profiles.AddGameScore(300);
  profiles.AddGameScore(-100);
  EXPECT_EQ(Block().gameScore, 200);

  profiles.MarkGameInProgress();
  EXPECT_TRUE(Block().gameInProgress && Block().levelInProgress);
  profiles.ClearGameInProgress();
  EXPECT_FALSE(Block().gameInProgress || Block().levelInProgress);
  // Clearing the flags also empties the level order.
  EXPECT_TRUE(Block().levelOrder.empty());

  profiles.MarkMiniGameStarted(3);
  EXPECT_TRUE(profiles.IsMiniGameStarted(3));
  EXPECT_FALSE(profiles.IsMiniGameDone(3));
  profiles.MarkMiniGameDone(3);
  EXPECT_TRUE(profiles.IsMiniGameDone(3));
  EXPECT_FALSE(profiles.IsMiniGameStarted(3));
  // For these ids marking has no effect, yet they count as done.
  for (const int id : {-1, 20, 1000}) {
    profiles.MarkMiniGameStarted(id);
    EXPECT_FALSE(profiles.IsMiniGameStarted(id));
    EXPECT_TRUE(profiles.IsMiniGameDone(id));
  }

  EXPECT_FALSE(profiles.HasFoundItem(""));
  profiles.AddFoundItem("jade");
  profiles.AddFoundItem("jade");
  EXPECT_TRUE(profiles.HasFoundItem("jade"));
  EXPECT_EQ(Block().foundItems.size(), 1u);
}

TEST_F(UserProfilesProgressTest, RestartKeepsNothingButRebuildsTheOrderAndSkipStopsAtTheLastStage) {
  UserProfiles& profiles = Profiles();
  Block().gameScore = 900;
  Block().tipShown[4] = true;
  Block().showFreeTiles = false;
  Block().levelRecords.push_back({});
  profiles.SkipToNextStage();
  EXPECT_EQ(Block().stageIndex, 1);
  EXPECT_EQ(Block().levelOrder.size(), 4u);
  // Stage 1 is the last, so a second skip changes nothing.
  profiles.SkipToNextStage();
  EXPECT_EQ(Block().stageIndex, 1);

  profiles.RestartMode();
  EXPECT_EQ(Block().stageIndex, 0);
  EXPECT_EQ(Block().gameScore, 0);
  EXPECT_FALSE(Block().tipShown[4]);
  EXPECT_TRUE(Block().showFreeTiles);
  EXPECT_TRUE(Block().levelRecords.empty());
  EXPECT_EQ(Block().levelOrder, (std::vector<int>{0, 1, 2}));

  // The simple mode's block is its own.
  profiles.SetCurrentMode(UserProfile::kSimpleMode);
  // RestartMode ran only while the adventure mode was current, so this order was never built.
  EXPECT_TRUE(Block().levelOrder.empty());
}

TEST_F(ProfilesTest, WithoutACurrentPlayerEveryOperationAnswersItsDefault) {
  UserProfiles& profiles = Profiles();
  EXPECT_EQ(profiles.CurrentProgress(), nullptr);
  // The same answer as for a move to the next level, so the result alone doesn't reveal a missing
  // player.
  EXPECT_EQ(profiles.AdvanceLevel(), 1);
  EXPECT_EQ(profiles.CurrentLevelIndex(), 0);
  EXPECT_TRUE(profiles.IsLastLevelOfStage());
  EXPECT_EQ(profiles.FindLevelRecord(0), nullptr);
  EXPECT_EQ(profiles.FirstLevelWithoutRecord(2), 0);
  EXPECT_FALSE(profiles.IsMiniGameStarted(1));
  EXPECT_TRUE(profiles.IsMiniGameDone(1));
  EXPECT_FALSE(profiles.HasFoundItem("jade"));
  // With no progress block to change, these calls must simply return.
  profiles.AddGameScore(5);
  profiles.PostponeCurrentLevel();
  profiles.RestartMode();
  profiles.SkipToNextStage();
  EXPECT_TRUE(profiles.ClearLevelInProgressAndSave());
  profiles.SetCurrentUser(3);
  EXPECT_EQ(profiles.CurrentProgress(), nullptr);
}

}  // namespace
