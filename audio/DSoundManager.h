#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/DSoundInstance.h"
#include "audio/SoundManager.h"

namespace Lumo {

// The engine's sound manager as it runs without an audio device: every load reports
// success, every id reads as free, and every channel gets a silent instance. Callers never
// need to test for the missing device. Instances are owned by their channels; finished
// ones are deleted when a channel is looked for (and by a sweep at most once a second).
class DSoundManager : public SoundManager {
 public:
  static constexpr int kSlotCount = 256;
  static constexpr int kChannelCount = 32;

  explicit DSoundManager(bool useFmod);
  ~DSoundManager() override;
  DSoundManager(const DSoundManager&) = delete;
  DSoundManager& operator=(const DSoundManager&) = delete;

  bool IsReady() override { return false; }
  int OpenSoundFile(const std::string& fileName) override;
  bool OpenSoundAt(int id, const std::string& fileName) override;
  void FreeSound(int id) override;
  void SetOverallVolume(double volume) override;
  bool SetSoundBaseVolume(unsigned int id, double volume) override;
  bool SetSoundBasePan(unsigned int id, int pan) override;
  SoundInstance* CreateInstance(unsigned int id) override;
  void FreeAllSounds() override;
  void FreeAllInstances() override;
  double SystemVolume() override { return systemVolume_; }
  void SetSystemVolume(double volume) override;
  void HaltAllInstances() override;
  int FirstFreeSoundId() override;
  int LoadedSoundCount() override;

  double OverallVolume() const { return masterVolume_; }
  bool UsesFmod() const { return useFmod_; }

 private:
  int PickFreeChannel();
  void ReleaseFinishedInstances();

  std::array<std::string, kSlotCount> fileNames_;
  std::array<double, kSlotCount> baseVolumes_;
  std::array<int32_t, kSlotCount> basePans_{};
  std::array<std::unique_ptr<DSoundInstance>, kChannelCount> channels_;
  double masterVolume_ = 1.0;
  double systemVolume_ = 1.0;  // kept here until a mixer applies it
  uint32_t lastSweepTime_ = 0;
  bool useFmod_;
};

}  // namespace Lumo
