#pragma once

#include <climits>
#include <map>
#include <memory>

#include "engine/audio/mixer/MusicStream.h"

namespace Lumo {

// One song of a music player: its stream and the player's own view of its volume (0..1)
// and fade.
struct SongRecord {
  std::unique_ptr<Lumo::MusicStream> stream;
  double volume = 0.0;
  double step = 0.0;  // added by every fade tick; 0 means no fade
  double ceiling = 1.0;
  bool stopWhenFaded = false;  // a falling fade that reaches 0 stops the song
  bool loop = false;           // a sample song of the FMOD player loops
  bool isSample = false;       // the FMOD player's songs decoded whole into memory
};

// One fade tick: the step added, the volume held at the ceiling or at 0, where the fade
// ends. Reaching either bound exactly does not end it; passing it does. True when the song
// faded out and is to be stopped.
bool StepFade(SongRecord& song);

// A volume as the library's percentage: times 100, truncated, within 0 to 100.
int TruncatedPercent(double volume);

// How many coming fade ticks leave what is heard of the song as it is: its volume times the
// level, as a whole percent, stays, and no tick stops it. A song that does not fade, or whose
// fade ends unheard, gives the limit, which is as far as the ticks are looked at.
int UnheardFadeTicks(const SongRecord& song, double level, int limit);

// Over a player's songs, as MusicInterface asks it (INT_MAX for nothing due): the fewest
// unheard fade ticks of any song, each heard at its volume times the level; and the least time
// any song played once is sure to go on playing.
int UnheardFadeTicks(const std::map<int, SongRecord>& songs, double level);
int MillisecondsBeforeASongMayEnd(std::map<int, SongRecord>& songs);

}  // namespace Lumo
