#pragma once

#include <string>

namespace Lumo {

// The level's time in updates (100 per second): what a level starts with and how the time
// label shows it. Plain arithmetic, no display.
namespace PlayClock {

constexpr int kUpdatesPerSecond = 100;
constexpr int kUpdatesPerMinute = 6000;
// The last 30 seconds of an adventure level warn the player.
constexpr int kEndingUpdates = 3000;
// The "timeending" cue repeats every 5 seconds of state updates.
constexpr int kEndingCueInterval = 500;

// Adventure levels count down from their "Time" minutes, 50 updates more so that the first
// half second still shows the whole minutes; simple mode counts up from 1.
int StartTime(bool adventure, int levelMinutes);

struct TimeLabelLook {
  // The whole seconds of the time: two times show the same text exactly when they have the
  // same seconds, so a label that shows these seconds already needs no new text.
  int seconds = 0;
  bool red = false;
  bool endingCueDue = false;

  // Minutes and seconds as "m : ss"; made only when asked, since it changes once a second.
  std::wstring Text() const;
};

// The label for time t: its seconds; red for one second in every two during an adventure
// level's last 30 seconds while it is not cleared; the ending cue due then when the state
// counter is a multiple of 500.
TimeLabelLook LookOf(int t, bool adventure, bool levelCleared, int stateCounter);

}  // namespace PlayClock

}  // namespace Lumo
