#pragma once

#include <string>

namespace Lumo {

// The engine's music player and the silent one the application holds when it runs without
// sound: every operation does nothing and the queries answer false. Songs are numbered by
// the caller; volumes and fade steps are 0..1 (steps per logic update).
class MusicInterface {
 public:
  virtual ~MusicInterface() = default;

  virtual bool OpenSong(int /*id*/, const std::string& /*fileName*/) { return false; }
  virtual void StartSong(int /*id*/, int /*offset*/, bool /*noLoop*/) {}
  virtual void HaltSong(int /*id*/) {}
  virtual void SuspendSong(int /*id*/) {}
  virtual void ContinueSong(int /*id*/) {}
  virtual void HaltAllSongs() {}
  virtual void CloseSong(int /*id*/) {}
  virtual void CloseAllSongs() {}
  virtual void SuspendAllSongs() {}
  virtual void ContinueAllSongs() {}
  virtual void FadeSongIn(int /*id*/, int /*offset*/, double /*step*/, bool /*noLoop*/) {}
  virtual void FadeSongOut(int /*id*/, bool /*stopWhenFaded*/, double /*step*/) {}
  virtual void FadeAllSongsOut(bool /*stopWhenFaded*/, double /*step*/) {}
  virtual void SetSongLevel(int /*id*/, double /*volume*/) {}
  virtual void SetSongCeiling(int /*id*/, double /*maximumVolume*/) {}
  virtual bool IsSongPlaying(int /*id*/) { return false; }
  virtual void SetMasterLevel(double /*volume*/) {}
  virtual void SetSongGain(int /*id*/, double /*amount*/) {}
  // One fade step; the application calls it once per logic update.
  virtual void TickFades() {}
};

}  // namespace Lumo
