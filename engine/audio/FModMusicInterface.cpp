/*
 * Plays songs kept by id, either as streams opened from a file or as decoded samples with a loop
 * flag of their own. Samples go through a cache of plain WAVE files, and an intro and a loop part
 * can be joined into one sample. Unlike the other player, this one multiplies the master level
 * into each song's volume, so a change of it must be applied to every song again. Fades only set a
 * step, which the regular tick then carries out.
 */
#include "engine/audio/FModMusicInterface.h"

#include <algorithm>
#include <vector>

#include "engine/audio/RiffWriter.h"
#include "engine/base/DataFolder.h"
#include "engine/base/PathText.h"
#include "platform/FileSystem.h"

namespace Lumo {

namespace {

// A plain 44-byte-header WAVE file of the sample.
bool WritePlainWaveFile(const std::string& path, const Lumo::MusicSample& sample) {
  const std::vector<uint8_t>& bytes = *sample.bytes;
  // The RIFF size counts the whole file but its first 8 bytes, which is the samples plus 36: 1000
  // bytes of samples give 1036. The limit keeps that sum within 32 bits.
  if (bytes.size() > UINT32_MAX - 36) return false;
  const auto dataBytes = static_cast<uint32_t>(bytes.size());
  std::string file = "RIFF";
  AppendLe32(file, dataBytes + 36);
  file += "WAVE";
  AppendPcmFormatChunk(file, sample.format);
  file += "data";
  AppendLe32(file, dataBytes);
  file.append(bytes.begin(), bytes.end());
  auto out = Platform::File::OpenForReplacing(path);
  return out && out->Write(file.data(), file.size()) && out->Close();
}

}  // namespace

FModMusicInterface::FModMusicInterface(std::shared_ptr<Lumo::SoundMixer> mixer)
    : music_(Lumo::MusicSystem::Create(std::move(mixer))) {}

SongRecord* FModMusicInterface::Find(int id) {
  const auto found = songs_.find(id);
  return found == songs_.end() ? nullptr : &found->second;
}

void FModMusicInterface::ApplyVolume(SongRecord& song) const {
  song.stream->SetVolume(TruncatedPercent(masterLevel_ * song.volume));
}

bool FModMusicInterface::OpenSong(int id, const std::string& fileName) {
  auto stream = music_ ? music_->OpenFile(fileName) : nullptr;
  if (!stream) return false;
  // An id already in use gets the new song, and its old record is replaced.
  songs_.insert_or_assign(id, SongRecord{.stream = std::move(stream)});
  return true;
}

// A cached file is used without looking at the Ogg file. The cache name is built from the file
// part of the name alone, so samples in different folders need different file names.
std::optional<Lumo::MusicSample> FModMusicInterface::LoadCachedSample(const std::string& name) {
  const std::string cachePath = GetDataFolder() + "cached\\" + FileNamePart(name, true) + ".wav";
  Platform::MakeDirectories(DirectoryPart(cachePath, false));
  if (auto cached = Lumo::DecodeMusicFile(cachePath)) return cached;
  auto sample = Lumo::DecodeMusicFile(name + ".ogg");
  // The result is ignored: if the cache cannot be written, the decoded sample still plays, and the
  // next load decodes it again.
  if (sample) WritePlainWaveFile(cachePath, *sample);
  return sample;
}

bool FModMusicInterface::RegisterSample(int id, Lumo::MusicSample sample, bool loop) {
  auto stream = music_ ? music_->OpenSample(std::move(sample)) : nullptr;
  if (!stream) return false;
  songs_.insert_or_assign(id, SongRecord{.stream = std::move(stream), .loop = loop, .isSample = true});
  return true;
}

bool FModMusicInterface::OpenSampleSong(int id, const std::string& file, bool loop) {
  auto sample = LoadCachedSample(file);
  return sample && RegisterSample(id, std::move(*sample), loop);
}

bool FModMusicInterface::OpenIntroLoopSong(int id, const std::string& introFile, const std::string& loopFile,
                                           bool loop) {
  const auto intro = LoadCachedSample(introFile);
  const auto loopPart = LoadCachedSample(loopFile);
  if (!intro || !loopPart) return false;
  const Lumo::SoundFormat& format = intro->format;
  const Lumo::SoundFormat& loopFormat = loopPart->format;
  // The two parts become one run of bytes under the intro's format, so a loop part in another
  // format would play at the wrong speed or as noise.
  if (format.samplesPerSecond != loopFormat.samplesPerSecond || format.channels != loopFormat.channels ||
      format.bitsPerSample != loopFormat.bitsPerSample) {
    return false;
  }
  auto joined = std::make_shared<std::vector<uint8_t>>(*intro->bytes);
  joined->insert(joined->end(), loopPart->bytes->begin(), loopPart->bytes->end());
  // The loop start is counted in sample frames, not bytes: an intro of 400000 bytes in 16-bit
  // stereo, 4 bytes a frame, gives 100000.
  const uint64_t loopStart = intro->bytes->size() / format.BlockAlign();
  return RegisterSample(id, {format, std::move(joined), loopStart}, loop);
}

void FModMusicInterface::StartSong(int id, int, bool noLoop) {
  SongRecord* song = Find(id);
  if (!song) return;
  song->volume = song->ceiling;
  song->step = 0;
  // A sample follows the loop flag given when it was opened and ignores noLoop. The offset is not
  // used for either kind of song.
  song->stream->SetLooping(song->isSample ? song->loop : !noLoop);
  song->stream->Play(true);
  ApplyVolume(*song);
}

void FModMusicInterface::FadeSongIn(int id, int, double step, bool noLoop) {
  SongRecord* song = Find(id);
  if (!song) return;
  song->step = step;
  song->stream->SetLooping(song->isSample ? song->loop : !noLoop);
  // A song that is still playing, for example while fading out, goes on from where it is and only
  // changes direction. A paused one is not resumed here.
  if (song->stream->Activity() == Lumo::MusicActivity::kStopped) song->stream->Play(true);
  ApplyVolume(*song);
}

void FModMusicInterface::HaltSong(int id) {
  SongRecord* song = Find(id);
  if (!song) return;
  // A later FadeSongIn starts from this 0, while StartSong goes back to the ceiling.
  song->volume = 0;
  song->stream->Stop();
}

void FModMusicInterface::HaltAllSongs() {
  for (auto& [id, song] : songs_) {
    song.volume = 0;
    song.stream->Stop();
  }
}

void FModMusicInterface::SuspendSong(int id) {
  if (SongRecord* song = Find(id)) song->stream->Pause();
}

void FModMusicInterface::ContinueSong(int id) {
  if (SongRecord* song = Find(id)) song->stream->Play(false);
}

void FModMusicInterface::FadeSongOut(int id, bool stopWhenFaded, double step) {
  SongRecord* song = Find(id);
  if (!song) return;
  song->stopWhenFaded = stopWhenFaded;
  song->step = -step;
}

void FModMusicInterface::FadeAllSongsOut(bool stopWhenFaded, double step) {
  // Only the first song in the map, the one with the lowest id, is faded; the others go on as they
  // are.
  if (!songs_.empty()) FadeSongOut(songs_.begin()->first, stopWhenFaded, step);
}

void FModMusicInterface::SetSongLevel(int id, double volume) {
  SongRecord* song = Find(id);
  if (!song) return;
  song->volume = volume;
  ApplyVolume(*song);
}

bool FModMusicInterface::IsSongPlaying(int id) {
  SongRecord* song = Find(id);
  return song && song->stream->Activity() == Lumo::MusicActivity::kPlaying;
}

void FModMusicInterface::SetMasterLevel(double volume) {
  masterLevel_ = volume;
  for (auto& [id, song] : songs_) ApplyVolume(song);
}

void FModMusicInterface::TickFades() {
  for (auto& [id, song] : songs_) {
    // A step of 0 means that no fade is running, so the song's volume is left alone.
    if (song.step == 0) continue;
    if (StepFade(song)) song.stream->Stop();
    ApplyVolume(song);
  }
}

// The master level is passed along because it is part of what is heard: a song's own volume alone
// does not tell whether it is audible.
int FModMusicInterface::UnheardFadeTicks() { return Lumo::UnheardFadeTicks(songs_, masterLevel_); }

int FModMusicInterface::MillisecondsBeforeASongMayEnd() { return Lumo::MillisecondsBeforeASongMayEnd(songs_); }

}  // namespace Lumo
