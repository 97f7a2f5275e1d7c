/*
 * Counts the updates that blinks, rings, announcements and other short-lived board effects take to
 * fade, grow and die. The tests drive an effect by calling Update and read its public state
 * between calls, so the exact update of each change matters. Recorders stand in as listeners and
 * show when, and how often, an effect reports its end. Effects that are handed their picture run
 * on a bare EffectHost, while the rings take theirs from a table that the fixture fills.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "EffectsTestServices.h"
#include "FxTestSupport.h"
#include "fx/BonusChangeListener.h"
#include "fx/EffectBlinkCell.h"
#include "fx/EffectBonusChange.h"
#include "fx/EffectChange3One.h"
#include "fx/EffectChange3OneListener.h"
#include "fx/EffectGo.h"
#include "fx/EffectGoListener.h"
#include "fx/EffectMultiply.h"
#include "fx/SimpleEffect2.h"
#include "lib/CRandom.h"
#include "tests/support/TestImages.h"

namespace {

// The update on which the object first reports dead, up to the limit; 0 when it never does.
template <typename Object>
int UpdatesUntilDead(Object& object, int limit) {
  // Counting starts at 1 so that 0 is free to mean "never". Death is read only after an update, so
  // an object that was already dead would give 1.
  for (int update = 1; update <= limit; ++update) {
    object.Update();
    if (object.IsDead()) return update;
  }
  return 0;
}

TEST(EffectBlinkCellTest, HalfBlinksTakeTheirUpdatesAndTheLimitEndsItBackAtZero) {
  const Lumo::EffectHost noApplication;
  const auto picture = Lumo::Testing::FilledImage(4, 4, 0xFFFFFFFF);
  // h = 20: steps of 255 / 20 = 12, so 22 updates up (the last clamped) and 22 down.
  Lumo::EffectBlinkCell once(noApplication, 0, 0, picture.get(), 0, 20, true, 1);
  for (int update = 1; update <= 21; ++update) once.Update();
  EXPECT_EQ(once.Alpha(), 252.0f);
  once.Update();
  EXPECT_EQ(once.Alpha(), 255.0f);
  // Updates 23 to 43 are 21 steps down: 255 - 21 * 12 = 3. The next step would pass below zero and
  // is held at 0.
  for (int update = 23; update <= 43; ++update) once.Update();
  EXPECT_EQ(once.Alpha(), 3.0f);
  EXPECT_FALSE(once.IsDead());
  once.Update();
  EXPECT_EQ(once.Alpha(), 0.0f);
  EXPECT_TRUE(once.IsDead()) << "dies on the update that brings it back to 0";

  // A blink limit of 0 means no limit. After the delay of 5, the 5000 updates hold over a hundred
  // blinks of 44 updates.
  Lumo::EffectBlinkCell endless(noApplication, 0, 0, picture.get(), 5, 20, true, 0);
  EXPECT_EQ(UpdatesUntilDead(endless, 5000), 0);
}

TEST(EffectBlinkCellTest, HalfBlinkCountsOutsideOneTo255StillBlinkAndEnd) {
  const Lumo::EffectHost noApplication;
  const auto picture = Lumo::Testing::FilledImage(4, 4, 0xFFFFFFFF);
  struct Case {
    int halfBlinkUpdates;
    int deadOn;
  };
  // 0 and below blink as 1 (a whole step per update), above 255 as 255 (steps of 1).
  const Case cases[] = {{0, 2}, {-7, 2}, {1, 2}, {255, 510}, {1000, 510}};
  // With 1, a step of 255 goes up on the first update and down on the second. With 255, steps of 1
  // take 255 + 255 = 510. Unclamped, 1000 would give a whole-number step of 255 / 1000 = 0 and the
  // alpha would stand still.
  for (const Case& c : cases) {
    Lumo::EffectBlinkCell blink(noApplication, 0, 0, picture.get(), 0, c.halfBlinkUpdates, false, 1);
    EXPECT_EQ(UpdatesUntilDead(blink, 2000), c.deadOn) << c.halfBlinkUpdates;
  }
}

struct BonusRecorder : Lumo::BonusChangeListener {
  void OnBonusChangeDone() override { ++reports; }
  int reports = 0;
};

class BoardEffectsTest : public Lumo::Testing::FxTest {};

TEST_F(BoardEffectsTest, ABonusChangeOverTwoTilesHoldsEightScenesAndReportsOnlyWhenDeleted) {
  // Declared before the change, so it outlives it even if the test returns early; the change
  // reports while it is being destroyed.
  BonusRecorder recorder;
  auto change = std::make_unique<Lumo::EffectBonusChange>(
      effects_, std::vector<Lumo::Vec2>{{100.7f, 50.2f}, {200.0f, 80.0f}}, &recorder);
  // Four scenes for each of the two tiles.
  EXPECT_EQ(change->Scenes().size(), 8u);
  // The scene files are missing here: scenes without emitters die on their first update.
  change->Update();
  EXPECT_TRUE(change->IsDead());
  change->Update();
  EXPECT_EQ(recorder.reports, 0);
  // Deletion alone triggers the report: the two updates before it, one of them on a dead change,
  // left the count at 0.
  change.reset();
  EXPECT_EQ(recorder.reports, 1);
}

TEST(EffectMultiplyTest, TheItemKindChoosesTheScene) {
  EXPECT_STREQ(Lumo::EffectMultiply::ScenePathFor(0), "particles/doneitemstrawberry.ini");
  EXPECT_STREQ(Lumo::EffectMultiply::ScenePathFor(1), "particles/doneitembilberry.ini");
  EXPECT_STREQ(Lumo::EffectMultiply::ScenePathFor(2), "particles/doneitemmushroom.ini");
  // 3 and -1 lie just outside the kinds that have a scene of their own, and both fall back on the
  // general one.
  EXPECT_STREQ(Lumo::EffectMultiply::ScenePathFor(3), "particles/doneitem.ini");
  EXPECT_STREQ(Lumo::EffectMultiply::ScenePathFor(-1), "particles/doneitem.ini");
}

struct RingRecorder : Lumo::EffectChange3OneListener {
  void OnRingDone() override { ++reports; }
  int reports = 0;
};

class RingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name :
         {"IMAGE_RING_BLUE", "IMAGE_RING_GREEN", "IMAGE_RING_PURPLE", "IMAGE_RING_YELLOW", "IMAGE_RING_RED"}) {
      // The table takes over the picture, and the returned pointer is kept only for comparing.
      rings_.push_back(services_.AddTableImage(name, Lumo::Testing::FilledImage(8, 8, 0xFFFFFFFF)));
    }
    // A fixed seed makes the ring's random choices the same on every run.
    crt::srand(2024);
  }
  // Compares addresses, since the five pictures have identical pixels.
  bool IsRing(const Lumo::MemoryImage* picture) const {
    return std::find(rings_.begin(), rings_.end(), picture) != rings_.end();
  }

  Lumo::Testing::EffectsTestServices services_;
  std::vector<Lumo::MemoryImage*> rings_;
};

TEST_F(RingTest, OneRoundDiesOnFirstReachingTheMaximumAfterARestart) {
  RingRecorder recorder;
  // The position is the start point plus the offset: 100 + 7 = 107 and 50 - 3 = 47.
  Lumo::EffectChange3One ring(services_, 100, 50, 7, -3, &recorder, true);
  EXPECT_EQ(ring.x, 107.0f);
  EXPECT_EQ(ring.y, 47.0f);
  EXPECT_TRUE(IsRing(ring.picture));
  EXPECT_GE(ring.scale, 0.35f);
  EXPECT_LE(ring.scale, 0.4f);
  EXPECT_GE(ring.scaleStep, 0.02f);
  EXPECT_LE(ring.scaleStep, 0.03f);
  int update = 0;
  while (!ring.IsDead() && update < 1000) {
    // Both values are read before the update, because reaching the maximum restarts the ring with
    // a small scale. The crossing therefore shows only in the old scale plus the old step.
    const float before = ring.scale;
    const float step = ring.scaleStep;
    ring.Update();
    ++update;
    EXPECT_EQ(ring.IsDead(), before + step >= 2.5f) << update;
  }
  ASSERT_TRUE(ring.IsDead());
  EXPECT_EQ(recorder.reports, 1);
  EXPECT_EQ(ring.alpha, 255.0f) << "a restart came first";
  EXPECT_LE(ring.scale, 0.4f);
  EXPECT_TRUE(IsRing(ring.picture));
}

TEST_F(RingTest, ARepeatCountOfZeroOrBelowNeverEnds) {
  for (const int repeat : {0, -1}) {
    RingRecorder recorder;
    Lumo::EffectChange3One ring(services_, 0, 0, 0, 0, &recorder, false);
    // Set after construction, so it replaces whatever count the constructor chose.
    ring.repeatCount = repeat;
    ring.layer = -1;
    EXPECT_EQ(UpdatesUntilDead(ring, 2000), 0) << repeat;
    // A round from 0.35 to 2.5 in steps of 0.02 takes 108 updates, so 2000 updates hold about 18
    // rounds and 10 leaves a margin.
    EXPECT_GT(ring.roundsDone, 10);
    EXPECT_EQ(recorder.reports, 0);
  }
}

// Keeps the reported effects themselves, so a test can check both the number of reports and who
// sent them.
struct GoRecorder : Lumo::EffectGoListener {
  void OnGoFinished(Lumo::EffectGo& effect) override { finished.push_back(&effect); }
  std::vector<Lumo::EffectGo*> finished;
};

TEST(EffectGoTest, FadesInHoldsThenVanishesWhileGrowing) {
  const Lumo::EffectHost noApplication;
  const auto picture = Lumo::Testing::FilledImage(8, 8, 0xFFFFFFFF);
  GoRecorder recorder;
  Lumo::EffectGo go(noApplication, picture.get(), 512, 384, 100, &recorder, 50);
  for (int update = 1; update <= 39; ++update) go.Update();
  EXPECT_LT(go.alpha.value, 255.0f);
  go.Update();
  EXPECT_EQ(go.alpha.value, 255.0f) << "full on the 40th update";
  for (int update = 41; update <= 99; ++update) go.Update();
  EXPECT_EQ(go.phase, Lumo::EffectGo::kAppearing);
  EXPECT_EQ(go.scale.value, 1.0f);
  // The 100th update only switches the phase; alpha is still full after it and starts to fall on
  // the 101st.
  go.Update();
  EXPECT_EQ(go.phase, Lumo::EffectGo::kVanishing) << "held until the 100th update";
  EXPECT_EQ(go.alpha.value, 255.0f);
  float lastScale = 1.0f;
  for (int update = 101; update <= 149; ++update) {
    go.Update();
    EXPECT_GT(go.scale.value, lastScale);
    lastScale = go.scale.value;
  }
  EXPECT_FALSE(go.IsDead());
  EXPECT_GT(go.alpha.value, 0.0f);
  go.Update();
  EXPECT_TRUE(go.IsDead()) << "50 updates from full alpha to 0";
  EXPECT_EQ(go.alpha.value, 0.0f);
  // The scale grows by 0.1 / 75 an update, so 50 updates reach about 1.0667. The tolerance absorbs
  // the rounding of repeated float additions.
  EXPECT_NEAR(go.scale.value, 1.0f + 50 * 0.1f / 75, 1e-5);
  ASSERT_EQ(recorder.finished.size(), 1u);
  EXPECT_EQ(recorder.finished[0], &go);
  // A dead effect may still be updated, but must not report a second time.
  go.Update();
  EXPECT_EQ(recorder.finished.size(), 1u);
}

TEST(SimpleEffect2Test, FadesOutOverItsUpdatesAfterItsDelay) {
  const Lumo::EffectHost noApplication;
  const auto picture = Lumo::Testing::FilledImage(8, 8, 0xFFFFFFFF);
  // Only the address matters: the effect hands it back unchanged as `userData`.
  int owner = 0;
  Lumo::SimpleEffect2 now(noApplication, 10, 10, picture.get(), &owner, 0, 20);
  EXPECT_EQ(now.userData, &owner);
  EXPECT_EQ(UpdatesUntilDead(now, 1000), 20);
  // The delay is added in front of the fade: 5 + 20 = 25.
  Lumo::SimpleEffect2 later(noApplication, 10, 10, picture.get(), nullptr, 5, 20);
  EXPECT_EQ(UpdatesUntilDead(later, 1000), 25);
}

}  // namespace
