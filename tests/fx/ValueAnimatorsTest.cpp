/*
 * Checks small number helpers: a random integer in a range, two animators that step a value toward
 * a target, and vector normalization. StuffValue reports to its listener some updates after it
 * arrives, while ValueStepper just returns whether it is there. The random cases seed the shared
 * generator so that its next draw is a chosen number.
 */
#include <gtest/gtest.h>

#include "fx/EffectHost.h"
#include "fx/RandomIntInRange.h"
#include "fx/StuffValue.h"
#include "fx/StuffValueListener.h"
#include "fx/ValueStepper.h"
#include "fx/Vec2.h"
#include "lib/CRandom.h"

namespace {

// A seed whose first draw is the value: found by trying seeds, so the test needs no
// knowledge of the generator beyond its interface.
unsigned SeedGiving(int value) {
  // The search moves the generator on, so a caller has to seed again with the result before
  // drawing.
  for (unsigned seed = 0; seed < (1u << 24); ++seed) {
    crt::srand(seed);
    if (crt::rand() == value) return seed;
  }
  ADD_FAILURE() << "no seed draws " << value;
  return 0;
}

TEST(RandomIntInRangeTest, TheTopDrawMapsToTheLowEndAndTheBoundIsNeverReturned) {
  struct Case {
    int draw;
    int a;
    int b;
    int expected;
  };
  // The draws run from 0 to 32767. 16384 is about half of that and gives 25 of 50; 32766 comes out
  // just below 50 and is truncated to 49. An empty range such as 5..5 gives its one value for any
  // draw.
  const Case cases[] = {
      {32767, 0, 50, 0}, {32766, 0, 50, 49}, {0, 0, 50, 0},       {16384, 0, 50, 25},
      {32767, 5, 5, 5},  {12345, 5, 5, 5},   {32766, -10, 10, 9},
  };
  for (const Case& c : cases) {
    // SeedGiving runs first as the argument; this srand then rewinds the generator so that
    // RandomIntInRange draws c.draw.
    crt::srand(SeedGiving(c.draw));
    EXPECT_EQ(Lumo::RandomIntInRange(c.a, c.b), c.expected) << c.draw << " in " << c.a << ".." << c.b;
  }
}

// Keeps the address of each value that reports, so a test can check both how often and which one.
struct CountdownRecorder : Lumo::StuffValueListener {
  void OnCountdownOver(Lumo::StuffValue& value) override { reports.push_back(&value); }
  std::vector<Lumo::StuffValue*> reports;
};

TEST(StuffValueTest, CountsToTheTargetThenReportsFiftyUpdatesLater) {
  const Lumo::EffectHost noApplication;
  CountdownRecorder recorder;
  Lumo::StuffValue value(noApplication);
  value.listener = &recorder;
  // Set before SetTarget, which adjusts the sign of the step that is already there.
  value.step = 3.0f;
  value.SetTarget(10.0f, false);
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    value.Update();
    seen.push_back(value.value);
  }
  // The fourth step would reach 12 and is held at 10.
  EXPECT_EQ(seen, (std::vector<float>{3, 6, 9, 10}));
  // The arriving update already counts one of the fifty. The countdown is then 1 after update 52
  // and reaches 0 on update 53, which reports.
  EXPECT_EQ(value.countdown, 49);
  for (int update = 5; update <= 52; ++update) value.Update();
  EXPECT_TRUE(recorder.reports.empty());
  value.Update();  // the 53rd
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0], &value);
  value.Update();
  EXPECT_EQ(recorder.reports.size(), 1u);

  // Down again, with the step turned toward the target.
  value.SetTarget(4.0f, false);
  // The size of the step is kept and its sign turned, so the value goes 10, 7, 4.
  EXPECT_EQ(value.step, -3.0f);
  value.Update();
  value.Update();
  EXPECT_EQ(value.value, 4.0f);
}

TEST(StuffValueTest, TheValueItHasZeroesTheStepAndImmediateJumps) {
  const Lumo::EffectHost noApplication;
  Lumo::StuffValue value(noApplication);
  value.step = 2.0f;
  value.SetTarget(0.0f, false);
  EXPECT_EQ(value.step, 0.0f);
  // A new target does not bring the step back: turning the sign of 0 still gives 0.
  value.SetTarget(8.0f, false);
  for (int i = 0; i < 5; ++i) value.Update();
  EXPECT_EQ(value.value, 0.0f);  // no step until the owner sets one
  value.SetTarget(5.0f, true);
  EXPECT_EQ(value.value, 5.0f);
  EXPECT_EQ(value.target, 5.0f);
  EXPECT_EQ(value.countdown, 0);
}

TEST(ValueStepperTest, StepsStopAtTheTargetInEitherDirection) {
  // The values are 0.4 and 0.8, then 1.2 held at the target 1. Further calls keep returning true.
  Lumo::ValueStepper up{0.0f, 1.0f, 0.4f, false};
  EXPECT_FALSE(up.Step());
  EXPECT_FALSE(up.Step());
  EXPECT_TRUE(up.Step());
  EXPECT_EQ(up.value, 1.0f);
  EXPECT_TRUE(up.Step());
  Lumo::ValueStepper down{5.0f, -1.0f, -4.0f, false};
  // 5 - 4 = 1; the next step would give -3 and is held at -1.
  down.Step();
  EXPECT_TRUE(down.Step());
  EXPECT_EQ(down.value, -1.0f);
  // A step of 0 does not arrive, so a loop that waits for true would not end.
  Lumo::ValueStepper still{2.0f, 3.0f, 0.0f, false};
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(still.Step());
}

TEST(Vec2Test, NormalizedHasLengthOneAndAZeroVectorStays) {
  const Lumo::Vec2 unit = Lumo::Vec2{3.0f, 4.0f}.Normalized();
  EXPECT_FLOAT_EQ(unit.x, 0.6f);
  EXPECT_FLOAT_EQ(unit.y, 0.8f);
  const Lumo::Vec2 zero = Lumo::Vec2{}.Normalized();
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
}

}  // namespace
