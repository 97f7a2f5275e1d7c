/*
 * Checks how a time counted in updates, 100 to the second, becomes the label's text, its red blink
 * and the ending cue. LookOf is given the time, the mode, whether the level is cleared and a
 * running counter, and the tests read everything from the look it returns, so no screen is needed.
 * The text and the blink are tested on the time, the cue on time and counter together. StartTime
 * supplies the value from which a level's clock sets out.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/play/PlayClock.h"

namespace Lumo {
namespace {

// The time t is in updates: 2899 is 28 whole seconds, and 2899 mod 200 is 99, so the label is red.
struct LabelCase {
  const char* name;
  int t;
  bool adventure;
  bool cleared;
  const wchar_t* text;
  bool red;
};

// Red while an adventure level is not cleared, 0 < t < 3000 and t mod 200 < 100.
TEST(PlayClockTest, TimeLabelShowsMinutesAndSecondsAndBlinksRedInTheLastThirtySeconds) {
  const LabelCase cases[] = {
      {"2999 is in the second half of its two-second blink (199)", 2999, true, false, L"0 : 29", false},
      {"2950 is past the red second (150)", 2950, true, false, L"0 : 29", false},
      {"2899 is in the red second (99)", 2899, true, false, L"0 : 28", true},
      {"2800 starts a red second", 2800, true, false, L"0 : 28", true},
      {"2900 ends the red second", 2900, true, false, L"0 : 29", false},
      {"99 is the last red second", 99, true, false, L"0 : 00", true},
      {"3000 is not yet the end", 3000, true, false, L"0 : 30", false},
      {"0 is over, not red", 0, true, false, L"0 : 00", false},
      {"a cleared level never blinks", 2899, true, true, L"0 : 28", false},
      {"simple mode never blinks", 2899, false, false, L"0 : 28", false},
      {"one minute", 6000, true, false, L"1 : 00", false},
      {"one minute and 99 updates", 6099, true, false, L"1 : 00", false},
      {"one minute one second", 6100, true, false, L"1 : 01", false},
      {"nine seconds take a leading zero", 959, false, false, L"0 : 09", false},
      {"ten seconds take none", 1000, false, false, L"0 : 10", false},
      {"ten minutes ten seconds", 61000, false, false, L"10 : 10", false},
  };
  for (const LabelCase& c : cases) {
    const PlayClock::TimeLabelLook look = PlayClock::LookOf(c.t, c.adventure, c.cleared, 1);
    EXPECT_EQ(look.Text(), c.text) << c.name;
    EXPECT_EQ(look.red, c.red) << c.name;
  }
}

// The screen makes the text again only when the seconds change: two neighbouring times must
// show the same text exactly when their seconds are the same, into two-digit minutes and
// past the end of the time.
TEST(PlayClockTest, NeighbouringTimesShowTheSameTextExactlyWhenTheirSecondsAreTheSame) {
  // The range starts below 0 and runs to 66000 updates, or 11 minutes, so it crosses both the end
  // of the time and the step from 9 : 59 to 10 : 00.
  for (int t = -250; t < 11 * PlayClock::kUpdatesPerMinute; ++t) {
    const PlayClock::TimeLabelLook now = PlayClock::LookOf(t, true, false, 1);
    const PlayClock::TimeLabelLook next = PlayClock::LookOf(t + 1, true, false, 1);
    // Comparing the two answers checks both directions: a text that changes within a second fails,
    // and so does one that stays when the second changes.
    ASSERT_EQ(now.Text() == next.Text(), now.seconds == next.seconds) << "from " << t << " to " << t + 1;
  }
}

TEST(PlayClockTest, EndingCueSoundsEveryFiveSecondsOfTheAdventureLevelsLastThirtySeconds) {
  // All due counters are gathered in one string, so a missing cue and an extra one both fail the
  // single comparison.
  std::wstring dueAt;
  for (int counter = 0; counter <= 3000; ++counter) {
    // Time and counter always add up to 3000. The ends stay silent although both counters are
    // multiples of 500: at counter 0 the time is still 3000, and at counter 3000 it is 0.
    const int t = 3000 - counter;
    if (PlayClock::LookOf(t, true, false, counter).endingCueDue) dueAt += std::to_wstring(counter) + L" ";
  }
  EXPECT_EQ(dueAt, L"500 1000 1500 2000 2500 ");

  // The counter sets the rhythm and the time only opens the window: at the same time of 2500,
  // counter 1000 is due and 999 is not.
  EXPECT_TRUE(PlayClock::LookOf(2500, true, false, 1000).endingCueDue);
  EXPECT_FALSE(PlayClock::LookOf(2500, true, false, 999).endingCueDue);
  EXPECT_FALSE(PlayClock::LookOf(3000, true, false, 500).endingCueDue) << "before the last 30 seconds";
  EXPECT_FALSE(PlayClock::LookOf(0, true, false, 500).endingCueDue) << "time is up";
  EXPECT_FALSE(PlayClock::LookOf(2500, false, false, 500).endingCueDue) << "simple mode";
}

TEST(PlayClockTest, ThreeMinuteAdventureLevelShowsThreeMinutesForItsFirst51Updates) {
  const int start = PlayClock::StartTime(true, 3);
  // 3 * 6000 + 50. The times 18050 down to 18000 all show 3 : 00, which makes 51 updates, and
  // 17999 is the first to show 2 : 59.
  EXPECT_EQ(start, 18050);
  int shownWhole = 0;
  for (int t = start; PlayClock::LookOf(t, true, false, 1).Text() == L"3 : 00"; --t) ++shownWhole;
  EXPECT_EQ(shownWhole, 51);
  EXPECT_EQ(PlayClock::LookOf(start - 51, true, false, 1).Text(), L"2 : 59");

  EXPECT_EQ(PlayClock::StartTime(false, 3), 1) << "simple mode counts up from the start";
  EXPECT_EQ(PlayClock::LookOf(PlayClock::StartTime(false, 3), false, false, 1).Text(), L"0 : 00");
}

}  // namespace
}  // namespace Lumo
