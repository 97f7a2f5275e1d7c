#pragma once

namespace Lumo {

// The application's sound levels (0..1) and its mutes. While muted the players get 0 and the
// stored levels stay; automatic mutes (focus, minimising) are counted apart so that they are
// not saved as the user's choice.
class SoundVolumes {
 public:
  bool Muted() const { return muteCount > 0; }
  void Mute(bool automatic) {
    ++muteCount;
    if (automatic) ++automaticMuteCount;
  }
  void Unmute(bool automatic) {
    if (muteCount == 0) return;
    --muteCount;
    if (automatic) --automaticMuteCount;
  }
  // What the players get now.
  double LiveLevel(double volume) const { return Muted() ? 0.0 : volume; }

  double musicVolume = 0.85;
  double effectsVolume = 0.85;
  // The live volumes while a playback key silences them.
  double parkedMusicVolume = 0.0;
  double parkedEffectsVolume = 0.0;
  int muteCount = 0;
  int automaticMuteCount = 0;
  bool muteWhileInactive = true;
  // No sound output at all; else the music player of the other engine.
  bool noSound = false;
  bool useFmod = false;
};

}  // namespace Lumo
