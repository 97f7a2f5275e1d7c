/*
 * Steps song volumes through their fades and predicts how long the frame loop may rest without a
 * listener noticing. The prediction runs StepFade on a copy of the song's fade, so it follows the
 * same bounds and stop rule as the real tick.
 */
#include "engine/audio/SongRecord.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Lumo {

bool StepFade(SongRecord& song) {
  song.volume += song.step;
  // From 0.5 with step 0.25 and ceiling 1, the second tick lands on 1 with the step kept; the
  // third passes it and ends the fade.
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
  // NaN would pass through clamp, and converting it to int is undefined.
  if (std::isnan(volume)) return 0;
  return static_cast<int>(std::clamp(volume * 100, 0.0, 100.0));
}

int UnheardFadeTicks(const SongRecord& song, double level, int limit) {
  // The fade as it will go on, without the song's stream.
  SongRecord ahead;
  ahead.volume = song.volume;
  ahead.step = song.step;
  ahead.ceiling = song.ceiling;
  ahead.stopWhenFaded = song.stopWhenFaded;
  const int heard = TruncatedPercent(level * song.volume);
  // At level 1, volume 0.5 and step 0.004 are heard as 50, 50, then 51 percent, so the result is
  // 2.
  for (int ticks = 0; ticks < limit && ahead.step != 0; ++ticks) {
    if (StepFade(ahead) || TruncatedPercent(level * ahead.volume) != heard) return ticks;
  }
  return limit;
}

int UnheardFadeTicks(const std::map<int, SongRecord>& songs, double level) {
  // A rest of the frame loop sleeps through a second of updates at most.
  constexpr int kLookAhead = 128;
  int ticks = INT_MAX;
  for (const auto& [id, song] : songs) {
    // Songs without a fade are left out; they would otherwise cap the result at kLookAhead instead
    // of INT_MAX.
    if (song.step != 0) ticks = std::min(ticks, UnheardFadeTicks(song, level, kLookAhead));
  }
  return ticks;
}

int MillisecondsBeforeASongMayEnd(std::map<int, SongRecord>& songs) {
  int milliseconds = INT_MAX;
  for (auto& [id, song] : songs) {
    if (const std::optional<int> left = song.stream->MillisecondsSurelyLeft())
      milliseconds = std::min(milliseconds, *left);
  }
  return milliseconds;
}

}  // namespace Lumo
