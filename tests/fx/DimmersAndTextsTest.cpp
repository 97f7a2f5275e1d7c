/*
 * Checks the fade timing of the Shadow dimmer and of the two rising score texts, counted in
 * updates. Update drives alpha and death, while Advance moves a text by a fraction, so the tests
 * exercise the two separately. Both texts go through one shared helper that differs only in the
 * update numbers it expects.
 */
#include <gtest/gtest.h>

#include "fx/BonusText.h"
#include "fx/EffectHost.h"
#include "fx/ScoreEffect2.h"
#include "fx/Shadow.h"

namespace {

TEST(ShadowTest, FadingInNeverFinishesAndFadingOutFinishesOnTheTwentiethUpdate) {
  const Lumo::EffectHost noApplication;
  Lumo::Shadow shadow(noApplication);
  // Far more updates than the ramp needs, to show that holding at the maximum does not count as
  // finished.
  for (int update = 1; update <= 100; ++update) {
    shadow.Update();
    ASSERT_FALSE(shadow.finished) << update;
  }
  EXPECT_EQ(shadow.alpha, 80.0f) << "held at the maximum";
  shadow.StartFadeOut();
  // 19 steps of 4 take 80 down to 4, and the 20th reaches 0.
  for (int update = 1; update <= 19; ++update) shadow.Update();
  EXPECT_FALSE(shadow.finished);
  EXPECT_EQ(shadow.alpha, 4.0f);
  shadow.Update();
  EXPECT_TRUE(shadow.finished);
  EXPECT_EQ(shadow.alpha, 0.0f);
}

// The update on which each text first shows less than full alpha, and the one it dies on.
template <typename Text>
void ExpectFullThenDead(Text& text, int lastFull, int deadOn, const char* name) {
  for (int update = 1; update <= deadOn; ++update) {
    text.Update();
    if (update <= lastFull) {
      EXPECT_EQ(text.alpha, 255.0f) << name << " update " << update;
    } else if (update == lastFull + 1) {
      // The first fading step takes 4 off. At that rate 255 needs 64 updates, hence 49 + 64 = 113
      // and 39 + 64 = 103.
      EXPECT_EQ(text.alpha, 251.0f) << name;
    }
    EXPECT_EQ(text.IsDead(), update == deadOn) << name << " update " << update;
  }
}

TEST(ScoreTextsTest, FullThenFadingUntilDead) {
  const Lumo::EffectHost noApplication;
  Lumo::BonusText bonus(noApplication, 250, 100.0f, 200.0f);
  EXPECT_EQ(bonus.text, L"250");
  ExpectFullThenDead(bonus, 49, 113, "BonusText");

  Lumo::ScoreEffect2 score(noApplication, Lumo::ScoreRecord{0, -40, 100, 200});
  EXPECT_EQ(score.text, L"-40");
  ExpectFullThenDead(score, 39, 103, "ScoreEffect2");
}

TEST(ScoreTextsTest, TheScoreRisesHalfAsFastAsTheBonus) {
  const Lumo::EffectHost noApplication;
  Lumo::BonusText bonus(noApplication, 1, 0.0f, 300.0f);
  Lumo::ScoreEffect2 score(noApplication, Lumo::ScoreRecord{0, 1, 0, 300});
  // The fractions add up to 3.75 and are exact in binary, so the positions can be compared without
  // a tolerance.
  for (const float fraction : {1.0f, 0.5f, 0.25f, 2.0f}) {
    bonus.Advance(fraction);
    score.Advance(fraction);
  }
  EXPECT_EQ(bonus.y, 300.0f - 3.75f);
  EXPECT_EQ(score.y, 300.0f - 3.75f / 2);
}

}  // namespace
