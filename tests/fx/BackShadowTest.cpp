// The full-window dimmer: its ramp up to the maximum and down to nothing, counted in updates.
#include <gtest/gtest.h>

#include "fx/BackShadow.h"
#include "fx/EffectHost.h"

namespace {

TEST(BackShadowTest, RampsUpByItsStepAndDownAfterTheFadeOutStartsFinishingAtEachBound) {
  const Lumo::EffectHost noApplication;
  Lumo::BackShadow shade(noApplication);
  // The loop stops one update short of the end, so `finished` has to turn true on exactly the 40th
  // call and not before.
  for (int update = 1; update < 40; ++update) {
    shade.Update();
    ASSERT_FALSE(shade.finished) << "update " << update;
  }
  shade.Update();
  EXPECT_TRUE(shade.finished) << "80 is reached on the 40th update";
  EXPECT_FLOAT_EQ(shade.alpha, 80.0f);
  shade.Update();
  EXPECT_FLOAT_EQ(shade.alpha, 80.0f) << "updates after the end keep the bound";

  shade.StartFadeOut();
  EXPECT_FALSE(shade.finished);
  // The way down covers 80 in 80 updates, 1 an update on average, so it takes twice as many
  // updates as the way up.
  for (int update = 1; update < 80; ++update) {
    shade.Update();
    ASSERT_FALSE(shade.finished) << "update " << update;
  }
  shade.Update();
  EXPECT_TRUE(shade.finished);
  EXPECT_FLOAT_EQ(shade.alpha, 0.0f);
  shade.Update();
  EXPECT_FLOAT_EQ(shade.alpha, 0.0f);
}

TEST(BackShadowTest, AStepThatOvershootsTheMaximumStopsOnIt) {
  const Lumo::EffectHost noApplication;
  Lumo::BackShadow shade(noApplication);
  shade.maximum = 255.0f;
  shade.step = 100.0f;
  // Steps of 100 give 100, then 200. The third would give 300, which is cut to 255 and finishes
  // the ramp.
  shade.Update();
  shade.Update();
  EXPECT_FALSE(shade.finished);
  shade.Update();
  EXPECT_TRUE(shade.finished);
  EXPECT_FLOAT_EQ(shade.alpha, 255.0f);
}

}  // namespace
