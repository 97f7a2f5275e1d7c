#pragma once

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

}  // namespace Lumo
