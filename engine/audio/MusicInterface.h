#pragma once

#include <climits>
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

  // What lets the frame loop sleep through updates without moving what is heard: how many
  // coming fade steps change nothing a listener hears (no song's volume reaches another
  // whole percent and no fade stops a song), and how many milliseconds every song played once
  // is sure to go on playing, so that whoever waits for its end hears of it on time. Each is
  // kForever when nothing fades, or nothing plays once.
  static constexpr int kForever = INT_MAX;
  virtual int UnheardFadeTicks() { return kForever; }
  virtual int MillisecondsBeforeASongMayEnd() { return kForever; }
};

}  // namespace Lumo
