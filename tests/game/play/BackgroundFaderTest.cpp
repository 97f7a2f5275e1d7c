/*
 * Steps a BackgroundFader by hand and checks which of its two pictures is in front and how
 * strongly each picture and hero shows. Time here is the number of Update calls, so the checks can
 * name the last update before a change and the one that makes it. The cases follow a day and night
 * cycle, new pictures set in mid-cycle, heroes whose fades outlast their turns, and the conversion
 * of times to updates. The last case draws the fader and compares one row of pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "game/play/BackgroundFader.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

// Updates in one second of the fader's time; SetTimes takes seconds, Update counts these.
constexpr int kSecond = 100;

// The play screen's times: a turn of 180 s, the hero from 60 s, held 90 s from then.
class BackgroundFaderTest : public ::testing::Test {
 protected:
  BackgroundFaderTest() : fader(noApplication) {
    fader.SetPictures("day.png", "night.png", "heroday.png", "heronight.png", 1, 1);
    fader.SetTimes(180, 90, 60);
  }

  // Steps the fader until it has taken `update` updates since the pictures were set.
  void RunTo(int update) {
    // The target counts from the start of the test, not from the last call, so targets must rise;
    // one already passed runs nothing.
    for (; updates < update; ++updates) fader.Update();
  }

  // Stands before the fader because members are initialised in this order and the fader's
  // constructor takes it.
  const EffectHost noApplication;
  BackgroundFader fader;
  int updates = 0;
};

TEST_F(BackgroundFaderTest, TurnShowsItsHeroFromSixtyToOneHundredSixtySecondsAndThenTheOtherPicture) {
  EXPECT_EQ(fader.Day().alpha, 255.0f);
  EXPECT_EQ(fader.Night().alpha, 0.0f);
  RunTo(60 * kSecond - 1);
  EXPECT_EQ(fader.HeroDay().alpha, 0.0f);
  RunTo(60 * kSecond);
  // The starting update already takes one step. The fade lasts 10 s, or 1000 updates, so a step is
  // 255 / 1000 = 0.255.
  EXPECT_NEAR(fader.HeroDay().alpha, 0.255f, 1e-4f) << "60 s: the hero starts fading in";
  EXPECT_EQ(fader.HeroDay().target, 255.0f);
  RunTo(70 * kSecond);
  EXPECT_EQ(fader.HeroDay().alpha, 255.0f) << "70 s: fully shown";
  RunTo(150 * kSecond - 1);
  EXPECT_EQ(fader.HeroDay().alpha, 255.0f);
  // The hold counts from the start of the fade-in, not from the moment of full strength: 60 + 90 =
  // 150 s.
  RunTo(150 * kSecond);
  EXPECT_NEAR(fader.HeroDay().alpha, 255.0f - 0.255f, 1e-3f) << "150 s: fading out";
  EXPECT_EQ(fader.HeroDay().target, 0.0f);
  RunTo(160 * kSecond);
  EXPECT_EQ(fader.HeroDay().alpha, 0.0f) << "160 s: gone";
  RunTo(180 * kSecond - 1);
  EXPECT_EQ(fader.State(), BackgroundFader::kDayInFront);
  EXPECT_EQ(fader.Day().alpha, 255.0f);
  EXPECT_EQ(fader.Night().alpha, 0.0f);

  RunTo(180 * kSecond);
  EXPECT_EQ(fader.State(), BackgroundFader::kNightInFront) << "180 s: the next turn";
  EXPECT_NEAR(fader.Day().alpha, 255.0f - 0.0425f, 1e-4f);
  EXPECT_NEAR(fader.Night().alpha, 0.0425f, 1e-4f);
  RunTo(210 * kSecond);
  // Update 18000 took the first step of 255 / 6000 = 0.0425, so update 21000 takes step 3001: 3001
  // x 0.0425 = 127.54, within the tolerance of 0.05.
  EXPECT_NEAR(fader.Night().alpha, 127.5f, 0.05f) << "half way through the one-minute cross-fade";
  EXPECT_NEAR(fader.Day().alpha, 127.5f, 0.05f);
  RunTo(241 * kSecond);
  EXPECT_EQ(fader.Night().alpha, 255.0f);
  EXPECT_EQ(fader.Day().alpha, 0.0f);
  // This hero starts at 180 + 60 = 240 s, update 24000, so update 24100 is its step 101.
  EXPECT_NEAR(fader.HeroNight().alpha, 101 * 0.255f, 0.01f) << "the night's hero from 60 s into its turn";
  EXPECT_EQ(fader.HeroDay().alpha, 0.0f);

  RunTo(360 * kSecond);
  EXPECT_EQ(fader.State(), BackgroundFader::kDayInFront) << "day and night alternate every three minutes";
  RunTo(420 * kSecond);
  EXPECT_NEAR(fader.HeroDay().alpha, 0.255f, 1e-4f);
}

TEST_F(BackgroundFaderTest, SameDayPictureKeepsTheCycleAndANewOneRestartsIt) {
  RunTo(200 * kSecond);
  const float day = fader.Day().alpha;
  const float night = fader.Night().alpha;
  // The day picture's name decides whether the cycle restarts. It is unchanged here, so the night
  // picture stays the old one although the call names another.
  fader.SetPictures("day.png", "other-night.png", "other-hero.png", "other-hero.png", 5, 5);
  EXPECT_EQ(fader.State(), BackgroundFader::kNightInFront);
  EXPECT_EQ(fader.Day().alpha, day);
  EXPECT_EQ(fader.Night().alpha, night);
  EXPECT_EQ(fader.Night().Name(), "night.png");
  RunTo(240 * kSecond);
  EXPECT_NEAR(fader.HeroNight().alpha, 0.255f, 1e-4f) << "the turn's hero on time";

  fader.SetPictures("day2.png", "night2.png", "heroday2.png", "heronight2.png", 3, 4);
  EXPECT_EQ(fader.State(), BackgroundFader::kDayInFront);
  EXPECT_EQ(fader.Day().alpha, 255.0f);
  EXPECT_EQ(fader.Night().alpha, 0.0f);
  EXPECT_EQ(fader.HeroDay().alpha, 0.0f);
  EXPECT_EQ(fader.HeroNight().alpha, 0.0f);
  EXPECT_EQ(fader.HeroNight().x, 3.0f);
  EXPECT_EQ(fader.HeroNight().y, 4.0f);
  // Counts on its own because RunTo's count still runs from the first pictures, while the fader
  // has started again from zero.
  for (int i = 0; i < 60 * kSecond - 1; ++i) fader.Update();
  EXPECT_EQ(fader.HeroDay().alpha, 0.0f);
  EXPECT_EQ(fader.Day().alpha, 255.0f) << "no fade runs on after the restart";
  fader.Update();
  EXPECT_NEAR(fader.HeroDay().alpha, 0.255f, 1e-4f) << "the hero 60 s after the restart";
}

// Turns of 6 s, the hero from 1 s, held 5 s: the heroes fade in over 10 s, so they outlast
// their turns. Turn 1 (day) starts the day hero; it is full by 11 s; turn 3 (day, 12 to 18 s)
// finds it shown (no new fade-in) and fades it out from 17 s; turn 5 (day, from 24 s) finds
// it still fading out at 25 s.
TEST(BackgroundFaderHeroTest, HeroStillFadingAtItsStartShowsNoHeroThatTurn) {
  const EffectHost noApplication;
  BackgroundFader fader(noApplication);
  fader.SetPictures("day.png", "night.png", "heroday.png", "heronight.png", 0, 0);
  fader.SetTimes(6, 5, 1);
  // At 25 s the fade-out has run for 8 of its 10 s, which leaves about 255 - 8 x 25.5 = 51; the
  // bounds below bracket that.
  for (int i = 0; i < 25 * kSecond; ++i) fader.Update();
  EXPECT_EQ(fader.State(), BackgroundFader::kDayInFront);
  EXPECT_GT(fader.HeroDay().alpha, 40.0f);
  EXPECT_LT(fader.HeroDay().alpha, 60.0f);
  EXPECT_EQ(fader.HeroDay().target, 0.0f) << "not restarted";
  // Stops at update 2999, the last of turn 5. The fade-out ended at about 27 s, so a late fade-in
  // would show here.
  for (int i = 25 * kSecond; i < 30 * kSecond - 1; ++i) fader.Update();
  EXPECT_EQ(fader.State(), BackgroundFader::kDayInFront);
  EXPECT_EQ(fader.HeroDay().alpha, 0.0f) << "gone for the rest of the turn";
}

TEST(BackgroundFaderHeroTest, TimesAreTruncatedToWholeUpdates) {
  const EffectHost noApplication;
  BackgroundFader fader(noApplication);
  fader.SetPictures("day.png", "night.png", "", "", 0, 0);
  // The products 123.9 and 299.9 lose their fractions; rounding would give 124 and 300 instead.
  fader.SetTimes(1.239f, 0.5f, 2.999f);
  EXPECT_EQ(fader.Period(), 123);
  EXPECT_EQ(fader.HeroHold(), 50);
  EXPECT_EQ(fader.HeroStart(), 299);
  for (int i = 0; i < 122; ++i) fader.Update();
  EXPECT_EQ(fader.State(), BackgroundFader::kDayInFront);
  fader.Update();
  EXPECT_EQ(fader.State(), BackgroundFader::kNightInFront) << "the turn ends after 123 updates";
}

// Day red and night blue, 4 x 4; the heroes 2 x 2 at (1, 1), green by day and white by night.
class BackgroundFaderDrawTest : public Testing::FxTest {};

TEST_F(BackgroundFaderDrawTest, DrawsTheFrontPictureWithItsHeroOverIt) {
  constexpr uint32_t kRed = 0xFFFF0000;
  constexpr uint32_t kBlue = 0xFF0000FF;
  constexpr uint32_t kGreen = 0xFF00FF00;
  constexpr uint32_t kWhite = 0xFFFFFFFF;
  WritePicture("day.png", 4, 4, std::vector<uint32_t>(16, kRed));
  WritePicture("night.png", 4, 4, std::vector<uint32_t>(16, kBlue));
  WritePicture("heroday.png", 2, 2, std::vector<uint32_t>(4, kGreen));
  WritePicture("heronight.png", 2, 2, std::vector<uint32_t>(4, kWhite));
  BackgroundFader fader(effects_);
  fader.SetPictures("day.png", "night.png", "heroday.png", "heronight.png", 1, 1);
  fader.SetTimes(180, 90, 60);
  // Each call draws on a fresh black picture, so nothing of an earlier frame remains. Row 1 is the
  // first row the heroes touch: they cover columns 1 and 2 and leave the background visible at
  // both ends.
  const auto row = [&fader]() {
    auto picture = Testing::FilledImage(4, 4, 0xFF000000);
    Graphics graphics(picture.get());
    fader.Draw(graphics);
    return Testing::RowOf(*picture, 1);
  };
  using Row = std::vector<uint32_t>;
  EXPECT_EQ(row(), Row(4, kRed)) << "the day alone at the start";
  for (int i = 0; i < 70 * kSecond; ++i) fader.Update();
  EXPECT_EQ(row(), (Row{kRed, kGreen, kGreen, kRed})) << "the day's hero at 70 s";
  // By 250 s the cross-fade begun at 180 s is over and the hero begun at 240 s is at full
  // strength, so the row holds pure colours.
  for (int i = 70 * kSecond; i < 250 * kSecond; ++i) fader.Update();
  EXPECT_EQ(row(), (Row{kBlue, kWhite, kWhite, kBlue})) << "the night and its hero at 250 s";
}

}  // namespace
}  // namespace Lumo
