#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/FileDescr.h"
#include "engine/audio/mixer/Sound3D.h"

namespace Sound {

// Sound groups: a description names one, and each group's volume sets its attenuation.
enum SoundGroup : int {
  kGroupDialog = 0,
  kGroupEffect = 1,
  kGroupWorld = 2,
  kGroupMusic = 3,
  kGroupInterf = 4,
  kGroupAllButWorld = 5,  // only as an argument for stopping groups
  kGroupNone = 6,
};

// Flag bits of a description, each set by the key of its name.
enum SoundDescrFlag : uint32_t {
  kFlagIs3D = 0x1,
  kFlagIsStreamed = 0x2,
  kFlagIsLoop = 0x4,
  kFlagPlayOnStart = 0x8,
  kFlagPlayIfPlay = 0x10,  // the loaded wave is dropped once a static sound is made of it
  kFlagLoadOnStart = 0x20,
  kFlagDelAfterPlay = 0x40,
  kFlagMuteAfterMaxDistance = 0x80,
};

enum WaveKind : int {
  kWaveWav = 0,
  kWaveOgg = 1,
  kWaveUnknown = 2,
};

// The group code of a group name, compared without regard to case after the blanks at
// both ends are cut off in place: "Dialog", "Effect", "World", "Music", "Interf" give 0 to
// 4; no text or any other gives kGroupNone.
int ParseSoundGroup(char* text);

// How one sound cue plays: its wave, group, volume, looping, streaming and 3-D placement,
// read from a small "key=value" text file. It also keeps the wave file of a static sound
// in memory once loaded (an Ogg wave decoded into the header form), so later plays need
// no file. The loaded block is shared: a sound made from it keeps it alive after the
// description has dropped it.
class SoundDescr_t {
 public:
  SoundDescr_t();
  virtual ~SoundDescr_t() = default;

  // Reads the description; true when it names one of the five groups. Storage errors,
  // and "Bad file format" from a wave loaded at once, pass out.
  bool Load(FileDescr_t* file);
  // Loads the wave of a static sound from the wave storage unless it is loaded: the
  // ".ogg" file of the wave name, else the ".wav" file; nothing when neither exists. An
  // Ogg wave is decoded unless the sound is streamed ("Bad file format" when it cannot be).
  void LoadWaveData();
  // The whole file becomes the loaded data.
  void ReadWaveFile(FileDescr_t* file);
  void ReleaseWaveData();
  // A new wave name drops the loaded data; the same name in another case keeps it.
  void SetWaveName(const char* name);

  const std::shared_ptr<const std::vector<uint8_t>>& LoadedData() const { return loadedData_; }
  uint32_t LoadedSize() const { return loadedData_ ? static_cast<uint32_t>(loadedData_->size()) : 0; }
  // True while the loaded data is in the header form.
  bool IsDecoded() const { return decoded_; }

  std::string fileName;  // the description file's name as the storage gave it
  std::string waveName;  // without extension; empty for none
  Lumo::Sound3DParameters parameters;
  uint32_t flags = 0;
  int32_t volume = 0;            // hundredths of a decibel, added to the group attenuation
  int32_t groupAttenuation = 0;  // hundredths of a decibel, set before every play
  int32_t group = kGroupNone;
  int32_t minTime = 0;  // kept, never used
  int32_t maxTime = 0;
  int32_t waveKind = kWaveUnknown;

 private:
  void ApplyLine(char* line);
  void DecodeOggData();

  std::shared_ptr<const std::vector<uint8_t>> loadedData_;
  bool decoded_ = false;
};

}  // namespace Sound
