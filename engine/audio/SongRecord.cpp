#include "engine/audio/SongRecord.h"

#include <algorithm>
#include <cmath>

namespace Lumo {

bool StepFade(SongRecord& song) {
  song.volume += song.step;
  if (song.volume > song.ceiling) {
    song.volume = song.ceiling;
    song.step = 0;
  } else if (song.volume < 0) {
    song.volume = 0;
    song.step = 0;
    return song.stopWhenFaded;
  }
  return false;
}

int TruncatedPercent(double volume) {
  if (std::isnan(volume)) return 0;
  return static_cast<int>(std::clamp(volume * 100, 0.0, 100.0));
}

}  // namespace Lumo
