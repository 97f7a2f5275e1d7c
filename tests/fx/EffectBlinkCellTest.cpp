#include <gtest/gtest.h>

#include "fx/EffectBlinkCell.h"
#include "fx/EffectHost.h"

namespace {

using Lumo::EffectBlinkCell;

// Updates until the alpha comes back to 0 (or the limit of updates runs out); how many.
int UpdatesToAlphaZero(EffectBlinkCell& blink, int limit = 1000) {
  for (int updates = 1; updates <= limit; ++updates) {
    blink.Update();
    if (blink.Alpha() == 0.0f) return updates;
  }
  return -1;
}

// With 20 updates a half blink the alpha steps by 255 / 20 = 12: 21 steps reach 252 and the
// 22nd is clamped to 255, so a whole blink takes 44 updates after the start delay; with a
// limit of one blink the effect dies on the update that brings it back to 0.
TEST(EffectBlinkCellTest, AHalfBlinkOfTwentyStepsTakes22UpdatesAndTheLimitEndsIt) {
  const Lumo::EffectHost noApplication;
  EffectBlinkCell blink(noApplication, 10, 20, nullptr, 3, 20, true, 1);
  for (int i = 0; i < 3; ++i) blink.Update();
  EXPECT_EQ(blink.Alpha(), 0.0f) << "the start delay holds the alpha";
  for (int i = 0; i < 21; ++i) blink.Update();
  EXPECT_EQ(blink.Alpha(), 252.0f);
  blink.Update();
  EXPECT_EQ(blink.Alpha(), 255.0f);
  EXPECT_FALSE(blink.IsDead());
  EXPECT_EQ(UpdatesToAlphaZero(blink), 22);
  EXPECT_TRUE(blink.IsDead());
}

// The layouts' hint blink: 50 updates a half blink step by 5, so a blink takes 51 + 51.
TEST(EffectBlinkCellTest, WithoutALimitItNeverDies) {
  const Lumo::EffectHost noApplication;
  EffectBlinkCell blink(noApplication, 0, 0, nullptr, 0, 50, true, 0);
  for (int cycle = 0; cycle < 5; ++cycle) EXPECT_EQ(UpdatesToAlphaZero(blink), 102);
  EXPECT_FALSE(blink.IsDead());
}

}  // namespace
