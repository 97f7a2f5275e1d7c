/*
 * Connects the application to its sound effects and music. The volumes asked for are kept in
 * volumes_, while the players are given the level that LiveLevel makes of them, so muting does not
 * lose the setting. Muting changes volumes_ first and then sends both levels again through
 * ApplyVolumes. The sound manager and the music player may be absent, in which case a new volume
 * is only stored.
 */
#include "engine/audio/BassMusicInterface.h"
#include "engine/audio/FModMusicInterface.h"
#include "engine/audio/SoundInstance.h"
#include "engine/audio/SoundManager.h"
#include "engine/app/LumoAppBase.h"
#include "platform/SoundDevice.h"

namespace Lumo {

std::unique_ptr<MusicInterface> LumoAppBase::MakeMusicPlayer() {
  // With sound off the caller still gets an object, the base MusicInterface, and not a null
  // pointer.
  if (volumes_.noSound) return std::make_unique<MusicInterface>();
  auto mixer = soundOutputMixer_;
  if (volumes_.useFmod) return std::make_unique<FModMusicInterface>(std::move(mixer));
  return std::make_unique<BassMusicInterface>(std::move(mixer));
}

std::shared_ptr<SoundMixer> LumoAppBase::SoundOutputMixer() const { return soundOutputMixer_; }

void LumoAppBase::PlaySoundEffect(int soundId, int pan) {
  if (!soundManager) return;
  // CreateInstance may give no instance, and then the effect is skipped without an error.
  if (SoundInstance* instance = soundManager->CreateInstance(static_cast<unsigned>(soundId))) {
    instance->SetPanning(pan);
    instance->Start(false, true);
  }
}

void LumoAppBase::PlaySoundEffect(int soundId) {
  if (!soundManager) return;
  if (SoundInstance* instance = soundManager->CreateInstance(static_cast<unsigned>(soundId))) {
    instance->Start(false, true);
  }
}

double LumoAppBase::MasterVolume() { return soundManager ? soundManager->SystemVolume() : 0.0; }

void LumoAppBase::ChangeMasterVolume(double volume) {
  volumes_.effectsVolume = volume;
  if (soundManager) soundManager->SetSystemVolume(volume);
}

void LumoAppBase::ChangeMusicVolume(double volume) {
  volumes_.musicVolume = volume;
  if (musicInterface) musicInterface->SetMasterLevel(volumes_.LiveLevel(volume));
}

void LumoAppBase::ChangeEffectsVolume(double volume) {
  volumes_.effectsVolume = volume;
  if (soundManager) soundManager->SetOverallVolume(volumes_.LiveLevel(volume));
}

void LumoAppBase::MuteSound(bool automatic) {
  volumes_.Mute(automatic);
  ApplyVolumes();
}

void LumoAppBase::UnmuteSound(bool automatic) {
  volumes_.Unmute(automatic);
  ApplyVolumes();
}

// Passes each stored volume back to its own setter: the stored number stays the same and only the
// live level is worked out anew.
void LumoAppBase::ApplyVolumes() {
  ChangeMusicVolume(volumes_.musicVolume);
  ChangeEffectsVolume(volumes_.effectsVolume);
}

}  // namespace Lumo
