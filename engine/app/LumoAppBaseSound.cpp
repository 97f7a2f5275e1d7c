#include "audio/BassMusicInterface.h"
#include "audio/FModMusicInterface.h"
#include "audio/SoundInstance.h"
#include "audio/SoundManager.h"
#include "engine/app/LumoAppBase.h"
#include "platform/SoundDevice.h"

namespace Lumo {

std::unique_ptr<MusicInterface> LumoAppBase::MakeMusicPlayer() {
  if (noSound) return std::make_unique<MusicInterface>();
  auto mixer = soundOutputMixer_;
  if (useFmod) return std::make_unique<FModMusicInterface>(std::move(mixer));
  return std::make_unique<BassMusicInterface>(std::move(mixer));
}

std::shared_ptr<SoundMixer> LumoAppBase::SoundOutputMixer() const { return soundOutputMixer_; }

void LumoAppBase::PlaySoundEffect(int soundId, int pan) {
  if (!soundManager) return;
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
  effectsVolume = volume;
  if (soundManager) soundManager->SetSystemVolume(volume);
}

void LumoAppBase::ChangeMusicVolume(double volume) {
  musicVolume = volume;
  if (musicInterface) musicInterface->SetMasterLevel(muteCount > 0 ? 0.0 : volume);
}

void LumoAppBase::ChangeEffectsVolume(double volume) {
  effectsVolume = volume;
  if (soundManager) soundManager->SetOverallVolume(muteCount > 0 ? 0.0 : volume);
}

void LumoAppBase::MuteSound(bool automatic) {
  ++muteCount;
  if (automatic) ++automaticMuteCount;
  ApplyVolumes();
}

void LumoAppBase::UnmuteSound(bool automatic) {
  if (muteCount > 0) {
    --muteCount;
    if (automatic) --automaticMuteCount;
  }
  ApplyVolumes();
}

void LumoAppBase::ApplyVolumes() {
  ChangeMusicVolume(musicVolume);
  ChangeEffectsVolume(effectsVolume);
}

}  // namespace Lumo
