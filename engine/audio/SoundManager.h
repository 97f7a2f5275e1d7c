#pragma once

#include <string>

namespace Lumo {

class SoundInstance;

// The engine's sound-effect player: up to 256 loaded sounds in numbered slots (ids 0 to
// 255), played on a fixed number of channels. Volumes are 0..1, pans in hundredths of a
// decibel.
class SoundManager {
 public:
  virtual ~SoundManager() = default;

  virtual bool IsReady() = 0;
  // The id already holding that file name, else the file loaded into a free slot; -1 when
  // that fails.
  virtual int OpenSoundFile(const std::string& fileName) = 0;
  virtual bool OpenSoundAt(int id, const std::string& fileName) = 0;
  virtual void FreeSound(int id) = 0;
  virtual void SetOverallVolume(double volume) = 0;
  // Both affect instances created afterwards only; false for an id out of range.
  virtual bool SetSoundBaseVolume(unsigned int id, double volume) = 0;
  virtual bool SetSoundBasePan(unsigned int id, int pan) = 0;
  // A new instance on a free channel, or null. The manager keeps ownership.
  virtual SoundInstance* CreateInstance(unsigned int id) = 0;
  virtual void FreeAllSounds() = 0;
  virtual void FreeAllInstances() = 0;
  // The system (wave-out) volume, 0..1.
  virtual double SystemVolume() = 0;
  virtual void SetSystemVolume(double volume) = 0;
  virtual void HaltAllInstances() = 0;
  // The lowest free id, -1 when every slot is loaded.
  virtual int FirstFreeSoundId() = 0;
  virtual int LoadedSoundCount() = 0;
};

}  // namespace Lumo
