/*
 * Works out a level's starting time and what the time label shows, from plain numbers and without
 * any state.
 */
#include "game/play/PlayClock.h"

#include <cwchar>

namespace Lumo::PlayClock {

// A 2 minute adventure level starts at 2 * 6000 + 50 = 12050.
int StartTime(bool adventure, int levelMinutes) { return adventure ? levelMinutes * kUpdatesPerMinute + 50 : 1; }

TimeLabelLook LookOf(int t, bool adventure, bool levelCleared, int stateCounter) {
  TimeLabelLook look;
  const bool ending = adventure && t > 0 && t < kEndingUpdates;
  // 2999 % 200 is 199, so the label is not red yet; it is red from 2899 down to 2800.
  look.red = ending && !levelCleared && t % 200 < 100;
  look.endingCueDue = ending && stateCounter % kEndingCueInterval == 0;
  look.seconds = t / kUpdatesPerSecond;
  return look;
}

std::wstring TimeLabelLook::Text() const {
  constexpr int kSecondsPerMinute = kUpdatesPerMinute / kUpdatesPerSecond;
  const int minutes = seconds / kSecondsPerMinute;
  const int second = seconds % kSecondsPerMinute;
  wchar_t text[32];
  // 6500 updates are 65 seconds, shown as "1 : 05"; the second format supplies the leading zero.
  std::swprintf(text, sizeof text / sizeof text[0], second > 9 ? L"%d : %d" : L"%d : 0%d", minutes, second);
  return text;
}

}  // namespace Lumo::PlayClock
