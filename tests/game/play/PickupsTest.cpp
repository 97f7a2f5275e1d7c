// Pickups: the hit test of the pickup list, what the play screen makes of a taken pickup by
// mode and type, the collected progress without an item to collect, the add-layout bonus and
// the collected item's end.
#include <memory>

#include "PlayScreenHarness.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/EffectHost.h"
#include "fx/ParticleSystem.h"
#include "fx/ScoreEffect2.h"
#include "game/app/Stage.h"
#include "game/app/StageList.h"
#include "game/main/ScreenTransitions.h"
#include "game/play/PickupList.h"
#include "game/play/PlayState.h"

namespace Lumo::Testing {
namespace {

// The pickups are drawn in software: no application needs to say how.
const Lumo::EffectHost kNoApplication;
// With this spot and size the picture covers x 100 to 129 and y 90 to 109. The edge cases and the
// click point of the screen tests are worked out from these four numbers.
constexpr int kPickupX = 100;
constexpr int kPickupY = 90;
constexpr int kPickupWidth = 30;
constexpr int kPickupHeight = 20;

// Keeps the address of the record and not a copy, so a test can check which entry of the list was
// reported. The tests add all their pickups before the first click, so the list doesn't grow while
// addresses are held.
struct TakenLog : JewelInGameListener {
  void OnPickupFound(PickupRecord& record) override { taken.push_back(&record); }
  std::vector<PickupRecord*> taken;
};

// Every pickup goes to the same spot, so a second one lies exactly under the first and the list's
// order alone decides which is taken. The record keeps a pointer to the picture, which has to
// outlive the list.
PickupRecord& AddPickup(PickupList& list, MemoryImage& picture, int type, float alpha) {
  PickupRecord& record = list.pickups.emplace_back(kNoApplication);
  record.x = kPickupX;
  record.y = kPickupY;
  record.type = type;
  record.picture.SetImage(&picture);
  record.picture.SetAlpha(alpha);
  return record;
}

class PickupListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(picture_.MakeBlank(kPickupWidth, kPickupHeight));
    list_.listener = &log_;
  }
  // The picture and the log are declared before the list that points to them, so they are
  // destroyed after it.
  MemoryImage picture_;
  TakenLog log_;
  PickupList list_;
};

TEST_F(PickupListTest, APickupIsTakenInsideItsPictureTheRightAndBottomEdgesOutside) {
  struct Case {
    int px, py;
    bool taken;
  };
  // The edges are 130 and 110: a click at (129, 109) still hits, while (130, 90) and (100, 110)
  // miss.
  const int right = kPickupX + kPickupWidth;
  const int bottom = kPickupY + kPickupHeight;
  for (const Case& c :
       {Case{kPickupX, kPickupY, true}, Case{right - 1, bottom - 1, true}, Case{right, kPickupY, false},
        Case{kPickupX, bottom, false}, Case{kPickupX - 1, kPickupY, false}, Case{kPickupX, kPickupY - 1, false}}) {
    // A new list for each case, because a pickup once found is passed over and would spoil the
    // cases after it.
    PickupList list;
    AddPickup(list, picture_, PickupRecord::kScorePickup, 255.0f);
    EXPECT_EQ(list.Click(c.px, c.py), c.taken) << c.px << "," << c.py;
    EXPECT_EQ(list.pickups[0].found, c.taken) << c.px << "," << c.py;
  }
}

TEST_F(PickupListTest, OnlyAPictureAboveAlpha20TruncatedCanBeTaken) {
  // 20.9 is cut to 20, which is not above 20, so it fails just as 20.0 does; 21.0 is the first
  // whole value that passes.
  for (const auto& [alpha, taken] : {std::pair{20.0f, false}, {20.9f, false}, {0.0f, false}, {21.0f, true}}) {
    PickupList list;
    AddPickup(list, picture_, PickupRecord::kScorePickup, alpha);
    EXPECT_EQ(list.Click(kPickupX, kPickupY), taken) << alpha;
  }
}

TEST_F(PickupListTest, TheFirstPickupNotFoundIsTakenOnceAndFadesOutFromFull) {
  PickupRecord& first = AddPickup(list_, picture_, PickupRecord::kScorePickup, 100.0f);
  // A delay other than 0 and the starting alpha of 100 make the later checks for 0 and 255 prove
  // that the click resets both. The delay is set before the second pickup is added; from then on
  // the records are reached by index, so it doesn't matter whether growing the list moves them.
  first.picture.delay = 7;
  AddPickup(list_, picture_, PickupRecord::kCollectible, 255.0f);

  ASSERT_TRUE(list_.Click(kPickupX + 1, kPickupY + 1));
  ASSERT_EQ(log_.taken.size(), 1u);
  EXPECT_EQ(log_.taken[0], &list_.pickups[0]);
  const AlphaStaticImage& picture = list_.pickups[0].picture;
  EXPECT_TRUE(list_.pickups[0].found);
  EXPECT_EQ(picture.delay, 0);
  EXPECT_FLOAT_EQ(picture.alpha, 255.0f);
  EXPECT_FLOAT_EQ(picture.target, 0.0f);
  // 255 / 2.55 makes 100 steps from full to gone. The step is given without a sign; the direction
  // follows from the target of 0.
  EXPECT_FLOAT_EQ(picture.step, 2.55f);

  // The found one is passed over for the one under it, and then nothing is left.
  ASSERT_TRUE(list_.Click(kPickupX + 1, kPickupY + 1));
  ASSERT_EQ(log_.taken.size(), 2u);
  EXPECT_EQ(log_.taken[1], &list_.pickups[1]);
  EXPECT_FALSE(list_.Click(kPickupX + 1, kPickupY + 1));
  EXPECT_EQ(log_.taken.size(), 2u);
}

class PickupsTest : public PlayScreenTest {
 protected:
  // The picture gets its size only after the board is in play, and a pickup added before this call
  // would have no area to hit. An ASSERT that fails here leaves only this helper, and the test
  // body goes on.
  void Play(int mode) {
    StartGame(mode);
    OpenPlayScreen();
    PlayToBoard();
    ASSERT_TRUE(picture_.MakeBlank(kPickupWidth, kPickupHeight));
  }

  // The stage the level is played in, whose pickup score no data file sets yet.
  Stage& PlayedStage() const { return const_cast<Stage&>(*app_->CurrentStageList()->StageAt(Progress().stageIndex)); }

  // A left click through the window at a corner of the board that no tile covers.
  void ClickPickup() { ClickAt(kPickupX + 2, kPickupY + 2, 1); }

  // The list of score effects holds other kinds too, such as particle systems, so each entry is
  // checked by its dynamic type before its amount is compared.
  std::size_t FlyingNumbers(int amount) const {
    std::size_t count = 0;
    ObjectsManager& numbers = Screen().Effects().ScoreEffects();
    for (std::size_t i = 0; i < numbers.Count(); ++i) {
      const auto* number = dynamic_cast<const ScoreEffect2*>(numbers.ObjectAt(i));
      if (number && number->amount == amount) ++count;
    }
    return count;
  }

  MemoryImage picture_;
};

TEST_F(PickupsTest, AClickTheBoardDoesNotTakeTakesAPickupAndSimpleModeScoresEveryPickup) {
  Play(kSimple);
  // The board is offered the click first, so a tile at this point would take it and the pickup
  // would never be reached.
  ASSERT_EQ(Board().TileAt(kPickupX + 2, kPickupY + 2), -1);
  PlayedStage().pickupScore = 75;
  // Starts above 0 so that the 0 expected below shows a reset and not an untouched counter.
  Progress().thirdPickupCount = 4;
  AddPickup(Screen().Pickups(), picture_, PickupRecord::kCollectible, 255.0f);
  AddPickup(Screen().Pickups(), picture_, PickupRecord::kScorePickup, 255.0f);

  // Both pickups lie under the same point and each click takes one: two finds at 75 each give 150.
  ClickPickup();
  ClickPickup();
  EXPECT_TRUE(Screen().Pickups().pickups[0].found && Screen().Pickups().pickups[1].found);
  EXPECT_EQ(Screen().LevelResult()[1], 2) << "pickups found";
  EXPECT_EQ(Screen().LevelResult()[2], 150) << "pickup score";
  EXPECT_EQ(Progress().levelScore, 150);
  EXPECT_EQ(Progress().thirdPickupCount, 0);
  EXPECT_EQ(Progress().collectedCount, 0) << "nothing is collected in simple mode";
  EXPECT_EQ(FlyingNumbers(75), 2u);
  EXPECT_EQ(Screen().Effects().PickupEffects().Count(), 0u);
}

TEST_F(PickupsTest, WithoutAnItemToCollectACollectibleRaisesTheCountAndStartsNoProgress) {
  Play(kAdventure);
  EXPECT_EQ(Screen().StuffDivisor(), 0) << "no item to collect is registered";
  EXPECT_FLOAT_EQ(Screen().Stuff().value, 0.0f);
  // With a stage score set, the score of 0 below can only come from the pickup's type.
  PlayedStage().pickupScore = 75;
  AddPickup(Screen().Pickups(), picture_, PickupRecord::kCollectible, 255.0f);

  ClickPickup();
  EXPECT_EQ(Progress().collectedCount, 1);
  EXPECT_EQ(Progress().secondPickupCount, 1);
  EXPECT_EQ(Screen().LevelResult()[1], 1);
  EXPECT_EQ(Screen().LevelResult()[2], 0) << "a collectible scores nothing";
  EXPECT_EQ(Progress().levelScore, 0);
  EXPECT_EQ(Screen().Effects().PickupEffects().Count(), 0u) << "no progress towards nothing";
  // A progress that had been started would have moved the value away from 0 within these updates.
  Step(200);
  EXPECT_FLOAT_EQ(Screen().Stuff().value, 0.0f);
}

TEST_F(PickupsTest, TheAddedLayoutFadesInAndJoinsTheBoardWhichCanUndoNothingThen) {
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  screen.OnAddLayoutStart();
  EXPECT_EQ(screen.EmbeddedLayout().FadeModeNow(), Layout_t::kFadingIn);
  EXPECT_FLOAT_EQ(screen.EmbeddedLayout().fadeAlpha, 0.0f);
  EXPECT_FLOAT_EQ(screen.EmbeddedLayout().fadeStep, 2.55f);

  // Removing a pair leaves one entry in the undo history, so the empty history after the join is a
  // real change.
  const std::pair<int, int> pair = Board().AvailablePairs().at(0);
  ClickTile(pair.first);
  ClickTile(pair.second);
  ASSERT_EQ(Board().HistorySize(), 1u);
  // Counted after the pair has gone: an equal count later shows that joining the layouts neither
  // brings the pair back nor adds tiles.
  const int present = Board().TilesPresent();
  screen.OnAddLayoutDone();
  EXPECT_EQ(Board().HistorySize(), 0u);
  EXPECT_EQ(Board().TilesPresent(), present);
  EXPECT_EQ(screen.EmbeddedLayout().ItemCount(), 0);
}

TEST_F(PickupsTest, ARazletScoresItsGroupsBonusIntoTheLevelResult) {
  Play(kAdventure);
  const BonusValues& bonuses = app_->Bonuses();
  const int before = Progress().levelScore;
  // Group 1 pays the flower bonus, and 7, having no bonus of its own, pays the gold one.
  Screen().OnRazletScored(1, 300, 200);
  Screen().OnRazletScored(7, 300, 200);
  EXPECT_EQ(Progress().levelScore, before + bonuses.flowerPair + bonuses.goldPair);
  EXPECT_EQ(Screen().LevelResult()[3], Progress().levelScore);
  EXPECT_EQ(FlyingNumbers(bonuses.flowerPair), 1u);
}

TEST_F(PickupsTest, TheCollectedItemsEndAsksForTheScreenTheGameLacksAndTheLevelGoesOn) {
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  StuffValue value(kNoApplication);
  value.SetTarget(1.0f, true);
  // The count before the call is also the index at which the new effect must appear.
  const std::size_t effects = screen.Effects().ScoreEffects().Count();
  screen.OnCountdownOver(value);
  EXPECT_FLOAT_EQ(value.target, 0.0f);
  // From 1 down to 0 at 0.01 a step takes 100 steps; here the step does carry the sign of its
  // direction.
  EXPECT_FLOAT_EQ(value.step, -0.01f) << "towards 0";
  // Transition 29 has no screen: the play screen stays, and its next showing starts afresh.
  EXPECT_TRUE(screen.visible);
  EXPECT_EQ(app_->Screen(kPlayScreen), &screen);
  EXPECT_EQ(screen.screenParameters[BoardWidjet_t::kKeepStateParameter], 0);
  ASSERT_EQ(screen.Effects().ScoreEffects().Count(), effects + 1);
  EXPECT_NE(dynamic_cast<const ParticleSystem*>(screen.Effects().ScoreEffects().ObjectAt(effects)), nullptr);
  Step();
  EXPECT_EQ(screen.State(), PlayState::kPlaying);
}

}  // namespace
}  // namespace Lumo::Testing
