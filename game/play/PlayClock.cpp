#include "game/play/PlayClock.h"

#include <cwchar>

namespace Lumo::PlayClock {

int StartTime(bool adventure, int levelMinutes) { return adventure ? levelMinutes * kUpdatesPerMinute + 50 : 1; }

TimeLabelLook LookOf(int t, bool adventure, bool levelCleared, int stateCounter) {
  TimeLabelLook look;
  const bool ending = adventure && t > 0 && t < kEndingUpdates;
  look.red = ending && !levelCleared && t % 200 < 100;
  look.endingCueDue = ending && stateCounter % kEndingCueInterval == 0;
  const int minutes = t / kUpdatesPerMinute;
  const int seconds = t % kUpdatesPerMinute / kUpdatesPerSecond;
  wchar_t text[32];
  std::swprintf(text, sizeof text / sizeof text[0], seconds > 9 ? L"%d : %d" : L"%d : 0%d", minutes, seconds);
  look.text = text;
  return look;
}

}  // namespace Lumo::PlayClock
