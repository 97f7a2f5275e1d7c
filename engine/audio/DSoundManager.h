#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/DSoundInstance.h"
#include "engine/audio/PcmSound.h"
#include "engine/audio/SoundManager.h"
#include "engine/base/Clock.h"
#include "engine/audio/mixer/SoundMixer.h"

namespace Lumo {

// The engine's sound-effect player over the software mixer: up to 256 loaded sounds in
// slots, played on 32 channels, each channel an instance with its own copy of a slot's
// buffer. Instances are owned by their channels; finished ones are deleted when a channel
// is looked for (and by a sweep at most once a second).
//
// A sound name comes without an extension. Loading tries, in this order: the sound cache,
// name + ".wav", with FMOD asked for name + ".mp3" and name + ".ogg" (decoded, then
// cached), and name + ".au" (then cached).
//
// Without a mixer the manager has no device: every load reports success, every id reads as
// free, and every channel gets a silent instance, so callers never test for it.
//
// The loading thread fills the slots while the main thread plays them: the slots and
// channels are guarded by one lock, and files are read and decoded outside it.
class DSoundManager : public SoundManager {
 public:
  static constexpr int kSlotCount = 256;
  static constexpr int kChannelCount = 32;

  // The sweeps of finished instances are timed on the clock (not owned).
  DSoundManager(std::shared_ptr<Lumo::SoundMixer> mixer, bool useFmod, Clock& clock);
  ~DSoundManager() override;
  DSoundManager(const DSoundManager&) = delete;
  DSoundManager& operator=(const DSoundManager&) = delete;

  bool IsReady() override { return mixer_ != nullptr; }
  int OpenSoundFile(const std::string& fileName) override;
  bool OpenSoundAt(int id, const std::string& fileName) override;
  void FreeSound(int id) override;
  void SetOverallVolume(double volume) override;
  bool SetSoundBaseVolume(unsigned int id, double volume) override;
  bool SetSoundBasePan(unsigned int id, int pan) override;
  // Null when the id is out of range, its slot is empty (with a device), every channel
  // holds an unreleased instance, or the slot's buffer could not be copied.
  SoundInstance* CreateInstance(unsigned int id) override;
  void FreeAllSounds() override;
  void FreeAllInstances() override;
  // The mixer's master gain as the system (wave-out) volume: 0..1 in steps of 1/65535.
  double SystemVolume() override;
  void SetSystemVolume(double volume) override;
  void HaltAllInstances() override;
  int FirstFreeSoundId() override;
  int LoadedSoundCount() override;

  double OverallVolume() const { return masterVolume_.load(); }

 private:
  static constexpr uint32_t kFullSystemVolume = 65535;

  // Each reads or decodes a file and, when that works, puts the sound into the slot.
  bool LoadWaveFile(int id, const std::string& path);
  bool LoadAuFile(int id, const std::string& path);
  bool DecodeWithFmod(int id, const std::string& path);
  bool InstallSound(int id, const PcmSound& sound);
  // Writes the slot's sound to the cache; its result never changes a load's.
  bool WriteCachedWave(int id, const std::string& cachePath, const std::string& sourceName);

  // The caller holds the lock.
  void FreeSlot(int id);
  int PickFreeChannel();
  void ReleaseFinishedInstances();

  const std::shared_ptr<Lumo::SoundMixer> mixer_;
  const bool useFmod_;
  Clock& clock_;
  std::mutex mutex_;  // the slots, the channels, the sweep time and the system volume
  std::array<std::unique_ptr<Lumo::SoundBuffer>, kSlotCount> buffers_;
  std::array<std::string, kSlotCount> fileNames_;
  std::array<double, kSlotCount> baseVolumes_;
  std::array<int32_t, kSlotCount> basePans_{};
  std::array<std::unique_ptr<DSoundInstance>, kChannelCount> channels_;
  std::atomic<double> masterVolume_ = 1.0;
  uint32_t lastSweepTime_ = 0;
  uint32_t systemVolume_ = kFullSystemVolume;  // the wave-out value, 0..65535
};

}  // namespace Lumo
