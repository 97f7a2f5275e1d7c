#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/MusicInterface.h"
#include "engine/audio/SongRecord.h"
#include "engine/audio/mixer/MusicSystem.h"

namespace Lumo {

// The second music player, which the application makes when it is asked to use FMOD; this
// game never is. Besides streamed songs it plays samples decoded whole into memory (kept
// as plain WAVE files in the "cached" folder), among them a song made of an intro played
// once followed by a part that loops. A sample song plays on the channel its id names.
// Closing songs, suspending or continuing all of them, ceilings and gains do nothing here.
class FModMusicInterface : public MusicInterface {
 public:
  // Without a mixer no song opens.
  explicit FModMusicInterface(std::shared_ptr<Lumo::SoundMixer> mixer);

  // A streamed song of a WAV or Ogg Vorbis file; an id that holds a song gets the new one.
  bool OpenSong(int id, const std::string& fileName) override;
  // Both play from the start; the offset is a position of a tracker module, which streams
  // do not have.
  void StartSong(int id, int offset, bool noLoop) override;
  void FadeSongIn(int id, int offset, double step, bool noLoop) override;
  void HaltSong(int id) override;
  void SuspendSong(int id) override;
  void ContinueSong(int id) override;
  void HaltAllSongs() override;
  void FadeSongOut(int id, bool stopWhenFaded, double step) override;
  // Fades the song with the lowest id only.
  void FadeAllSongsOut(bool stopWhenFaded, double step) override;
  void SetSongLevel(int id, double volume) override;
  bool IsSongPlaying(int id) override;
  void SetMasterLevel(double volume) override;
  void TickFades() override;
  int UnheardFadeTicks() override;
  int MillisecondsBeforeASongMayEnd() override;

  // `introFile` and `loopFile` are names without extension, as for OpenSampleSong; false
  // when either is missing or their formats differ.
  bool OpenIntroLoopSong(int id, const std::string& introFile, const std::string& loopFile, bool loop);
  // The sample of `file` + ".ogg", through the cache.
  bool OpenSampleSong(int id, const std::string& file, bool loop);

  // The cache file (data folder + "cached\" + the bare file name + ".wav") when there is
  // one, however old; else `name` + ".ogg" decoded, which is then written to the cache.
  std::optional<Lumo::MusicSample> LoadCachedSample(const std::string& name);

 private:
  SongRecord* Find(int id);
  void ApplyVolume(SongRecord& song) const;
  bool RegisterSample(int id, Lumo::MusicSample sample, bool loop);

  // Declared first so that it goes last: the streams leave it before it ends its feeder.
  std::unique_ptr<Lumo::MusicSystem> music_;
  std::map<int, SongRecord> songs_;
  double masterLevel_ = 1.0;
};

}  // namespace Lumo
