#pragma once

#include <map>
#include <memory>

#include "engine/audio/MusicInterface.h"
#include "engine/audio/SongRecord.h"
#include "engine/audio/mixer/MusicSystem.h"

namespace Lumo {

// The engine's music player over the platform's music streams. Songs are registered by the
// caller's ids; a song is a stream of a WAV or Ogg Vorbis file. Tracker modules and MP3
// files do not open. Fades move a song's volume by its step once per TickFades, which the
// application calls once per logic update.
class BassMusicInterface : public MusicInterface {
 public:
  // Without a mixer no song opens.
  explicit BassMusicInterface(std::shared_ptr<Lumo::SoundMixer> mixer);

  // True when a stream opened. An id that already holds a song keeps it.
  bool OpenSong(int id, const std::string& fileName) override;
  // From the ceiling volume; a byte offset above 0 starts there, -1 plays on from where
  // the song stopped.
  void StartSong(int id, int offset, bool noLoop) override;
  void HaltSong(int id) override;
  void SuspendSong(int id) override;
  void ContinueSong(int id) override;
  void HaltAllSongs() override;
  void CloseSong(int id) override;
  void CloseAllSongs() override;
  void SuspendAllSongs() override;
  void ContinueAllSongs() override;
  // Fades from the song's current volume; no-loop songs stop when a later fade-out ends.
  void FadeSongIn(int id, int offset, double step, bool noLoop) override;
  void FadeSongOut(int id, bool stopWhenFaded, double step) override;
  void FadeAllSongsOut(bool stopWhenFaded, double step) override;
  void SetSongLevel(int id, double volume) override;
  void SetSongCeiling(int id, double maximumVolume) override;
  bool IsSongPlaying(int id) override;
  void SetMasterLevel(double volume) override;
  void TickFades() override;
  int UnheardFadeTicks() override;
  int MillisecondsBeforeASongMayEnd() override;

 private:
  SongRecord* Find(int id);
  static void ApplyVolume(SongRecord& song);
  static void PlayStream(SongRecord& song, int offset, bool noLoop);

  // Declared first so that it goes last: the streams leave it before it ends its feeder.
  std::unique_ptr<Lumo::MusicSystem> music_;
  std::map<int, SongRecord> songs_;
};

}  // namespace Lumo
