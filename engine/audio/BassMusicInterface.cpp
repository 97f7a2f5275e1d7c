/*
 * Plays songs as streams kept in a map under the caller's ids. Opening a song adds its record;
 * calls that name one song look the record up and do nothing for an unknown id. A record holds the
 * volume, ceiling, fade step and stop flag. Starting a fade only sets these and the stream's
 * state, and the regular tick then moves the volume. The master level goes to the music system,
 * not into the songs' volumes.
 */
#include "engine/audio/BassMusicInterface.h"

#include <algorithm>

#include "engine/base/TextConversion.h"

namespace Lumo {

namespace {

// The text after the last '.', lower-cased; empty without one.
std::string ExtensionOf(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? std::string() : LowerCaseCopy(std::string_view(fileName).substr(dot + 1));
}

}  // namespace

BassMusicInterface::BassMusicInterface(std::shared_ptr<Lumo::SoundMixer> mixer)
    : music_(Lumo::MusicSystem::Create(std::move(mixer))) {}

SongRecord* BassMusicInterface::Find(int id) {
  const auto found = songs_.find(id);
  return found == songs_.end() ? nullptr : &found->second;
}

void BassMusicInterface::ApplyVolume(SongRecord& song) { song.stream->SetVolume(TruncatedPercent(song.volume)); }

// An offset of -1 resumes, and any other value restarts the stream. The position is set after
// Play, so that the restart does not undo it.
void BassMusicInterface::PlayStream(SongRecord& song, int offset, bool noLoop) {
  song.stream->SetLooping(!noLoop);
  song.stream->Play(offset != -1);
  if (offset > 0) song.stream->SetPosition(static_cast<uint64_t>(offset));
}

bool BassMusicInterface::OpenSong(int id, const std::string& fileName) {
  // Only streams open; anything else would be a tracker module, which this player lacks.
  const std::string extension = ExtensionOf(fileName);
  if (!music_ || (extension != "wav" && extension != "ogg" && extension != "mp3")) return false;
  auto stream = music_->OpenFile(fileName);
  if (!stream) return false;
  // With an id already in the map try_emplace changes nothing: the new stream is dropped, and the
  // answer is still true.
  songs_.try_emplace(id, SongRecord{.stream = std::move(stream)});
  return true;
}

void BassMusicInterface::StartSong(int id, int offset, bool noLoop) {
  SongRecord* song = Find(id);
  if (!song) return;
  song->volume = song->ceiling;
  song->step = 0;
  song->stopWhenFaded = noLoop;
  ApplyVolume(*song);
  song->stream->Stop();
  PlayStream(*song, offset, noLoop);
}

void BassMusicInterface::FadeSongIn(int id, int offset, double step, bool noLoop) {
  SongRecord* song = Find(id);
  if (!song) return;
  // The volume is not reset, so a song that was halted, and so stands at 0, rises from silence.
  song->step = step;
  song->stopWhenFaded = noLoop;
  song->stream->Stop();
  ApplyVolume(*song);
  PlayStream(*song, offset, noLoop);
}

void BassMusicInterface::FadeSongOut(int id, bool stopWhenFaded, double step) {
  SongRecord* song = Find(id);
  if (!song) return;
  // A song already at 0 has nothing to fade, so its step stays as it was.
  if (song->volume != 0) song->step = -step;
  song->stopWhenFaded = stopWhenFaded;
}

void BassMusicInterface::FadeAllSongsOut(bool stopWhenFaded, double step) {
  for (auto& [id, song] : songs_) {
    song.step = -step;
    song.stopWhenFaded = stopWhenFaded;
  }
}

void BassMusicInterface::HaltSong(int id) {
  SongRecord* song = Find(id);
  if (!song) return;
  // The ceiling is kept, and StartSong takes the volume from there again.
  song->volume = 0;
  song->stream->Stop();
}

void BassMusicInterface::HaltAllSongs() {
  for (auto& [id, song] : songs_) {
    song.volume = 0;
    song.stream->Stop();
  }
}

void BassMusicInterface::SuspendSong(int id) {
  if (SongRecord* song = Find(id)) song->stream->Pause();
}

void BassMusicInterface::ContinueSong(int id) {
  if (SongRecord* song = Find(id)) song->stream->Play(false);
}

void BassMusicInterface::SuspendAllSongs() {
  for (auto& [id, song] : songs_) {
    if (song.stream->Activity() == Lumo::MusicActivity::kPlaying) song.stream->Pause();
  }
}

void BassMusicInterface::ContinueAllSongs() {
  for (auto& [id, song] : songs_) {
    // This goes by the stream's state alone, so a song paused on its own by SuspendSong resumes
    // here too.
    if (song.stream->Activity() == Lumo::MusicActivity::kPaused) song.stream->Play(false);
  }
}

void BassMusicInterface::CloseSong(int id) {
  HaltSong(id);
  songs_.erase(id);
}

void BassMusicInterface::CloseAllSongs() {
  HaltAllSongs();
  songs_.clear();
}

void BassMusicInterface::SetSongLevel(int id, double volume) {
  SongRecord* song = Find(id);
  if (!song) return;
  song->volume = volume;
  ApplyVolume(*song);
}

void BassMusicInterface::SetSongCeiling(int id, double maximumVolume) {
  SongRecord* song = Find(id);
  if (!song) return;
  song->ceiling = maximumVolume;
  // Lowering the ceiling pulls the volume down, but raising it does not bring it back: at volume
  // 0.8 a ceiling of 0.5 gives 0.5, and a later ceiling of 1.0 leaves 0.5.
  song->volume = std::min(maximumVolume, song->volume);
  ApplyVolume(*song);
}

bool BassMusicInterface::IsSongPlaying(int id) {
  SongRecord* song = Find(id);
  return song && song->stream->Activity() == Lumo::MusicActivity::kPlaying;
}

void BassMusicInterface::SetMasterLevel(double volume) {
  if (music_) music_->SetGlobalVolume(TruncatedPercent(volume));
}

void BassMusicInterface::TickFades() {
  for (auto& [id, song] : songs_) {
    if (song.step == 0) continue;
    if (StepFade(song)) song.stream->Stop();
    ApplyVolume(song);
  }
}

// The level passed is 1.0 because the songs' volumes here do not include the master level.
int BassMusicInterface::UnheardFadeTicks() { return Lumo::UnheardFadeTicks(songs_, 1.0); }

int BassMusicInterface::MillisecondsBeforeASongMayEnd() { return Lumo::MillisecondsBeforeASongMayEnd(songs_); }

}  // namespace Lumo
