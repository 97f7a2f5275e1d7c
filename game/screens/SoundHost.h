#pragma once

#include <string>

namespace Lumo {

// What the screens ask of the application's sound besides cues: the music player, the
// stored volumes and the sound library's group volumes. This base answers as no
// application would: silence, volumes of 0, and nothing changes.
class SoundHost {
 public:
  virtual ~SoundHost() = default;

  // The application's music player; the songs are numbered.
  virtual bool OpenSong(int /*song*/, const std::string& /*file*/) { return false; }
  virtual void CloseSong(int /*song*/) {}
  // Starts the song at volume 0 and raises it by the speed at every update.
  virtual void FadeSongIn(int /*song*/, int /*offset*/, double /*speedPerUpdate*/, bool /*noLoop*/) {}
  virtual void FadeOutMusic() {}
  // Stops the sound a cue started, fading it out over that many milliseconds; with
  // deleteWhenFinished the sound library frees it once it is silent.
  virtual void StopSound(int /*soundId*/, int /*fadeMilliseconds*/, bool /*deleteWhenFinished*/) {}
  // The stored volumes, 0..1.
  virtual double MusicVolume() const { return 0.0; }
  virtual double EffectsVolume() const { return 0.0; }
  // Stores the volume and applies it at once to the music, or the effects, that play.
  virtual void ChangeMusicVolume(double /*volume*/) {}
  virtual void ChangeEffectsVolume(double /*volume*/) {}
  // A group volume of the sound library in percent (1 effects, 3 music).
  virtual void SetSoundGroupVolume(int /*group*/, int /*percent*/) {}

  // The main menu's music from its start, fading in and looping (through the song
  // operations above).
  void PlayMenuMusic();
};

}  // namespace Lumo
