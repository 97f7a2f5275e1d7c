/*
 * Steps sparks and the effects that emit them by hand and checks colours, places, fading and the
 * update on which each report comes. Update makes an effect emit and report, while Advance moves
 * and fades, so the loops call Update first and Advance after it. A spark loses 3 of its 255 alpha
 * an advance and is gone after 85, which sets how long an effect lives past its last emission.
 * Logs passed as listeners note the reports, and the global random generator is reseeded before
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "engine/base/MersenneTwister.h"
#include "fx/CollBlowEffect.h"
#include "fx/EffectRemover.h"
#include "fx/EffectRemoverListener.h"
#include "fx/EffectSinus.h"
#include "fx/Particle.h"
#include "fx/SwapListener.h"

namespace {

using Lumo::IntPoint;
using Lumo::RgbaColor;
using Lumo::Testing::MakeSpots;

class RemoverLog : public Lumo::EffectRemoverListener {
 public:
  void OnRemoverDone() override { done.push_back(update); }
  void OnItemArrived(Lumo::EffectRemover* /*remover*/, int index) override { arrivals.push_back({index, update}); }
  // The test sets this before it calls Update, so a report carries the number of the update during
  // which it came.
  int update = 0;
  std::vector<std::pair<int, int>> arrivals;
  std::vector<int> done;
};

class SwapLog : public Lumo::SwapListener {
 public:
  void OnSwapDone() override { ++calls; }
  int calls = 0;
};

class SparksTest : public Lumo::Testing::FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    Lumo::ReseedGlobalRandom(4357);
    effects_.AddTableImage("IMAGE_LIGHTNING", MakeSpots(16, 16, 4));
    effects_.AddTableImage("IMAGE_MAIN_STAR_SPARKLE", MakeSpots(20, 20, 2));
  }
};

TEST_F(SparksTest, ASparkFadesByItsDecayAndStepsItsCellsByItsPeriod) {
  auto image = MakeSpots(8, 8, 3);
  Lumo::Particle spark(effects_, 1.0f, -2.0f, 0.5f, image.get());
  std::vector<int> cels;
  for (int advance = 1; advance <= 85; ++advance) {
    EXPECT_FALSE(spark.IsDead()) << advance;
    spark.Advance(1.0f);
    if (advance % 6 == 0) cels.push_back(spark.cel);
  }
  EXPECT_TRUE(spark.IsDead()) << "255 - 3 x 85 = 0";
  EXPECT_EQ(cels[0], 1);
  EXPECT_EQ(cels[1], 2);
  EXPECT_EQ(cels[2], 0) << "wraps after the last column";
  // Gravity adds to the speed before it moves: y = -2 + -1.5 + ... (85 steps).
  EXPECT_FLOAT_EQ(spark.x, 85.0f);
  // The nth move is -2 + 0.5n, so the sum is -170 + 0.5 x 3655 = 1657.5. Moving before adding
  // gravity would end 42.5 short.
  EXPECT_NEAR(spark.y, -2.0f * 85 + 0.5f * 85 * 86 / 2, 1e-2f);
  const float x = spark.x;
  spark.Advance(1.0f);
  EXPECT_EQ(spark.x, x) << "a faded spark stays";
}

TEST_F(SparksTest, ARemovalTrailsOneSparkPerUpdateAndReportsArrivalThenTheLastFade) {
  RemoverLog log;
  Lumo::EffectRemover remover(effects_, 100, 300, {{500, 300}}, &log);
  std::size_t sparksBefore = 0;
  int sparksEmitted = 0;
  while (!remover.IsDead() && log.update < 1000) {
    ++log.update;
    sparksBefore = remover.SparkCount();
    remover.Update();
    // The count falls once sparks fade, and the difference of unsigned sizes would then wrap, so
    // only growth is added.
    if (remover.SparkCount() > sparksBefore) sparksEmitted += static_cast<int>(remover.SparkCount() - sparksBefore);
    if (log.arrivals.empty()) {
      // No spark can have gone before the arrival: the first, born on update 1, needs advances 1
      // to 85. Each update up to then must therefore add exactly one.
      ASSERT_EQ(remover.SparkCount(), sparksBefore + 1) << "update " << log.update;
    }
    remover.Advance(1.0f);
  }
  ASSERT_EQ(log.arrivals.size(), 1u);
  EXPECT_EQ(log.arrivals[0], (std::pair<int, int>{0, 85})) << "84 advances move it there; update 85 sees it";
  EXPECT_EQ(sparksEmitted, 85) << "the last one at the end point";
  ASSERT_EQ(log.done.size(), 1u);
  // The last spark, born on update 85, fades on the 85th advance after it: advance 169.
  EXPECT_EQ(log.done[0], 170);
  for (int more = 0; more < 3; ++more) remover.Update();
  EXPECT_EQ(log.done.size(), 1u) << "a dead effect stays silent";
}

TEST_F(SparksTest, RemovalSparksTakeTheirCarriersColourOrWhite) {
  std::vector<IntPoint> targets;
  for (int i = 0; i < 7; ++i) targets.push_back({100 + 50 * i, 50});
  Lumo::EffectRemover remover(effects_, 300, 500, targets, nullptr);
  const RgbaColor colours[] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}};
  const RgbaColor white{255, 255, 255, 255};
  // Without Advance nothing moves or fades: 20 updates of 7 carriers leave 140 sparks, stored
  // update by update in carrier order.
  for (int round = 0; round < 20; ++round) remover.Update();
  ASSERT_EQ(remover.SparkCount(), 140u);
  int whites = 0;
  for (std::size_t i = 0; i < remover.SparkCount(); ++i) {
    const RgbaColor colour = remover.SparkAt(i).color;
    if (colour == white) {
      ++whites;
      continue;
    }
    // The five colours repeat over the carriers: spark 12 belongs to carrier 5, which takes colour
    // 0, red again.
    EXPECT_EQ(colour, colours[i % 7 % 5]) << "carrier " << i % 7;
    EXPECT_EQ(remover.SparkAt(i).alpha, 255.0f);
  }
  EXPECT_GT(whites, 20);
  EXPECT_LT(whites, 120);
  // Odd carriers bend to one side of the straight line, even ones to the other.
  const auto bend = [&remover](std::size_t carrier) {
    // The sign of the cross product tells on which side of the line from the first to the third
    // point the second one lies.
    const auto& points = remover.CarrierAt(carrier).path->points;
    const int cross = (points[2].x - points[0].x) * (points[1].y - points[0].y) -
                      (points[2].y - points[0].y) * (points[1].x - points[0].x);
    return cross > 0;
  };
  EXPECT_NE(bend(0), bend(1));
  EXPECT_EQ(bend(0), bend(2));
}

TEST_F(SparksTest, ARemovalToItsOwnStartArrivesAtItsFirstTickAndEnds) {
  RemoverLog log;
  Lumo::EffectRemover remover(effects_, 40, 40, {{40, 40}}, &log);
  for (log.update = 1; log.update < 200 && log.done.empty(); ++log.update) {
    remover.Update();
    remover.Advance(1.0f);
  }
  ASSERT_EQ(log.arrivals.size(), 1u);
  // A route of length zero still takes one advance, and update 2 reports it. The position check
  // below would also fail on a NaN from dividing by that length.
  EXPECT_EQ(log.arrivals[0], (std::pair<int, int>{0, 2}));
  EXPECT_EQ(remover.CarrierAt(0).x, 40.0f);
  EXPECT_EQ(log.done.size(), 1u) << "the board would wait for ever otherwise";
}

// Unlike a removal onto its own start, this swap is over as soon as it is built and does not call
// its listener, so whoever starts one must not wait for the report.
TEST_F(SparksTest, ASwapBetweenEqualPointsIsDeadAndSilent) {
  SwapLog log;
  Lumo::EffectSinus swap(effects_, 70, 80, 70, 80, 0, &log);
  EXPECT_TRUE(swap.IsDead());
  swap.Update();
  swap.Advance(1.0f);
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(swap.SparkCount(), 0u);
}

TEST_F(SparksTest, ASwapSparklesEverySecondUpdateAndReportsItsArrivalOnce) {
  SwapLog log;
  // Cells as wide as the box leave no room for an offset.
  effects_.AddTableImage("IMAGE_SPARKLE", MakeSpots(40, 8, 2));
  Lumo::EffectSinus swap(effects_, 100, 100, 300, 100, 0, &log);
  std::vector<std::size_t> counts;
  int updates = 0;
  while (!swap.IsDead() && updates < 1000) {
    ++updates;
    swap.Update();
    counts.push_back(swap.SparkCount());
    swap.Advance(1.0f);
  }
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(counts[0], 0u);
  EXPECT_EQ(counts[1], 4u);
  EXPECT_EQ(counts[3], 8u);
  // Speed twice the length: there after about 50 ticks, so the last sparkles come on update
  // 50 and fade on the 85th advance after it; update 135 finds none left.
  EXPECT_EQ(updates, 135);
}

TEST_F(SparksTest, ASparkleWithNoRoomStartsAtTheCarrier) {
  effects_.AddTableImage("IMAGE_SPARKLE", MakeSpots(40, 60, 1));
  Lumo::EffectSinus swap(effects_, 0, 0, 200, 0, 0, nullptr);
  // With no room on either axis the offset must be zero, not a draw from an empty or negative
  // range.
  swap.EmitSparks(30.0f, 20.0f);
  ASSERT_EQ(swap.SparkCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(swap.SparkAt(i).x, 30.0f);
    EXPECT_EQ(swap.SparkAt(i).y, 20.0f);
  }
}

TEST_F(SparksTest, BurstsAtTenAndFiftyPlayCollBlowAndScatterFifteenStarsEach) {
  Lumo::CollBlowEffect blow(effects_);
  blow.burstTimes = {10, 50};
  // These are indices into both the positions and the animations, so the two lists must match: the
  // burst at update 10 strikes item 1 at (400, 300).
  blow.burstItems = {1, 0};
  blow.itemPositions = {{200, 200}, {400, 300}};
  blow.itemAnimations.emplace_back(effects_);
  blow.itemAnimations.emplace_back(effects_);
  std::vector<int> cueUpdates;
  std::vector<std::size_t> sparksAfter;
  int update = 0;
  while (update < 1000) {
    ++update;
    const std::size_t cues = effects_.cues.size();
    const std::size_t before = blow.sparks.size();
    const bool finished = blow.Update();
    if (effects_.cues.size() > cues) {
      cueUpdates.push_back(update);
      // The first burst's stars last until advance 94, so none has gone by update 50 and the
      // growth there is the second burst's alone.
      sparksAfter.push_back(blow.sparks.size() - before);
    }
    if (finished) break;
    blow.AdvanceSparks(1.0f);
  }
  EXPECT_EQ(cueUpdates, (std::vector<int>{10, 50}));
  EXPECT_EQ(sparksAfter, (std::vector<std::size_t>{15, 15}));
  ASSERT_EQ(effects_.cues.size(), 2u);
  EXPECT_EQ(effects_.cues[0].name, "CollBlow");
  EXPECT_TRUE(effects_.cues[0].waveName);
  EXPECT_EQ(blow.itemAnimations[1].ownerFlag, 1) << "the first burst hides item 1";
  EXPECT_EQ(blow.itemAnimations[0].ownerFlag, 1);
  EXPECT_EQ(update, 50 + 85) << "the second burst's stars fade on their 85th advance; the next update finishes";
}

TEST_F(SparksTest, BurstStarsAreCentredWithinTheirRange) {
  Lumo::CollBlowEffect blow(effects_);
  blow.burstTimes = {1};
  blow.burstItems = {0};
  blow.itemPositions = {{300, 300}};
  blow.itemAnimations.emplace_back(effects_);
  // One update fires the burst and no advance follows, so these are birth places: x from 250 to
  // 330, y from 240 to 340.
  blow.Update();
  ASSERT_EQ(blow.sparks.size(), 15u);
  for (const auto& spark : blow.sparks) {
    // Two offsets of -20..20 and -25..25 each, less half a 20 x 20 cell.
    EXPECT_GE(spark->x, 300 - 40 - 10);
    EXPECT_LE(spark->x, 300 + 40 - 10);
    EXPECT_GE(spark->y, 300 - 50 - 10);
    EXPECT_LE(spark->y, 300 + 50 - 10);
    EXPECT_EQ(spark->velocityX, 0.0f);
    EXPECT_EQ(spark->color.alpha, 255);
  }
}

}  // namespace
