/*
 * Turns requests by cue name into sounds of one process-wide SoundSystem. Startup loads the
 * descriptions and starts the system; a play then finds its description, takes the streamed or
 * static path by kFlagIsStreamed, writes the group's attenuation into the description, has the
 * system create the sound, applies any 3-D data and starts it. Callers get only an id, which the
 * stop and query calls pass back to the system. Volumes, mixer and clock sit in the same state and
 * outlast Shutdown.
 */
#include "engine/audio/SoundLibrary.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/audio/SoundDescr.h"
#include "engine/audio/SoundDescrList.h"
#include "engine/audio/SoundSystem.h"
#include "engine/base/SystemClock.h"
#include "lib/Errors.h"
#include "lib/Stg.h"

namespace Sound {

namespace {

constexpr int kOutputChannels = 2;
constexpr int kOutputRate = 22050;
constexpr int kOutputBits = 16;
constexpr int32_t kSilentAttenuation = -10000;

// The front end's process-wide state, used from the main thread only.
struct Library {
  // Percentages start at 0, which VolumeToAttenuation maps to -10000, so cues begin at that floor
  // until the application sets the volumes.
  int dialogVolume = 0;
  int effectVolume = 0;
  int musicVolume = 0;
  std::shared_ptr<Lumo::SoundMixer> headlessMixer;
  Lumo::SystemClock systemClock;
  Lumo::Clock* clock = nullptr;  // none: the system's
  // Both exist exactly while the library is started.
  std::unique_ptr<SoundDescrList_t> descriptions;
  // Declared after systemClock and so destroyed before it: the system's worker thread reads the
  // clock until it is joined.
  std::unique_ptr<SoundSystem> system;
};

Library& State() {
  static Library library;
  return library;
}

// The stored percentage of a group that keeps one.
int* StoredVolume(int group) {
  Library& library = State();
  switch (group) {
    case kGroupDialog:
      return &library.dialogVolume;
    case kGroupEffect:
      return &library.effectVolume;
    case kGroupMusic:
      return &library.musicVolume;
    default:
      return nullptr;
  }
}

int PlayStreamed(SoundSystem& system, SoundDescr_t& description, unsigned fadeInMs) {
  Stg_t* storage = WaveStorage();
  if (!storage) return 0;
  std::string name = description.waveName + ".ogg";
  int kind = kWaveOgg;
  if (!storage->TestFilePresent(name)) {
    name = description.waveName + ".wav";
    kind = kWaveWav;
  }
  FileDescr_t* file = storage->OpenFile(name, false);
  description.waveKind = kind;
  DescriptionAttenuation(description);
  Sound_t* sound = system.CreateStreamedSound(description, file);
  if (!sound) return 0;
  // Only the id is handed out, because the worker erases a sound that is stopped and marked for
  // deletion, and a kept pointer would dangle.
  const int id = sound->Id();
  if (description.flags & kFlagIs3D) system.Apply3DParams(id, &description.parameters);
  system.PlaySound(id, fadeInMs);
  return id;
}

int PlayStatic(SoundSystem& system, SoundDescr_t& description, unsigned fadeInMs, ISoundModel* model) {
  if (description.LoadedSize() == 0) description.LoadWaveData();
  DescriptionAttenuation(description);
  Sound_t* sound = system.CreateStaticSound(description);
  if (!sound) return 0;
  const int id = sound->Id();
  // The sound holds the data itself, so the next play reads the file again.
  if (description.flags & kFlagPlayIfPlay) description.ReleaseWaveData();
  // With a model the 3-D parameters are applied even without kFlagIs3D, and the model's placement
  // follows them.
  if (model) {
    system.Apply3DParams(id, &description.parameters);
    sound->PlaceByModel(*model, description.parameters.position, description.parameters.coneOrientation);
  } else if (description.flags & kFlagIs3D) {
    system.Apply3DParams(id, &description.parameters);
  }
  system.PlaySound(id, fadeInMs);
  return id;
}

}  // namespace

int32_t VolumeToAttenuation(int percent) {
  if (percent <= 0) return kSilentAttenuation;
  if (percent > 100) return 0;
  // 50 gives 2000 * log10(0.5) = -602.06, cut toward zero to -602; 1 gives -4000 and 100 gives 0.
  // Zero must not get here, as its logarithm is minus infinity.
  return static_cast<int32_t>(std::trunc(2000.0 * std::log10(percent / 100.0)));
}

void UseMixer(std::shared_ptr<Lumo::SoundMixer> mixer) { State().headlessMixer = std::move(mixer); }

void UseClock(Lumo::Clock* clock) { State().clock = clock; }

bool Startup() {
  Library& library = State();
  if (library.system) return true;
  try {
    // Both objects are built in locals and moved into the state only after Start has returned, so
    // a throw on the way destroys them and IsStarted stays false.
    auto descriptions = std::make_unique<SoundDescrList_t>();
    descriptions->LoadAll();
    Lumo::Clock& clock = library.clock ? *library.clock : library.systemClock;
    auto system = std::make_unique<SoundSystem>(clock, library.headlessMixer);
    system->Start(kOutputChannels, kOutputRate, kOutputBits);
    library.descriptions = std::move(descriptions);
    library.system = std::move(system);
    return true;
  } catch (const err_e&) {
  } catch (const std::exception&) {
    // A worker thread the system could not start.
  }
  return false;
}

void Shutdown() {
  Library& library = State();
  library.descriptions.reset();
  library.system.reset();
}

bool IsStarted() { return State().system != nullptr; }

// World and Interf have no stored percentage: a call for them reaches just the sounds now in the
// system, and their next play starts from the Effect volume again.
void SetGroupVolume(int group, int percent) {
  if (group == kGroupNone) return;
  // Kept as given, without limits: after 150, GroupVolume returns 150 while the attenuation is 0.
  if (int* stored = StoredVolume(group)) *stored = percent;
  if (SoundSystem* system = State().system.get()) system->SetGroupAttenuation(group, VolumeToAttenuation(percent));
}

int GroupVolume(int group) {
  const int* stored = StoredVolume(group);
  return stored ? *stored : 0;
}

void StopGroup(int group, unsigned fadeMs) {
  if (SoundSystem* system = State().system.get()) system->StopGroup(group, fadeMs);
}

void StopSound(int id, unsigned fadeMs, bool deleteWhenStopped) {
  if (SoundSystem* system = State().system.get()) system->StopSound(id, fadeMs, deleteWhenStopped);
}

bool IsSoundPlaying(int id) {
  SoundSystem* system = State().system.get();
  return system && system->IsSoundPlaying(id);
}

int PlayNamed(const char* name, unsigned fadeInMs, ISoundModel* model) {
  return PlayNamedWithWave(name, nullptr, fadeInMs, model);
}

int PlayNamedWithWave(const char* name, const char* waveName, unsigned fadeInMs, ISoundModel* model) {
  Library& library = State();
  if (!library.descriptions) return 0;
  SoundDescr_t* description = library.descriptions->Find(name);
  if (!description) return 0;
  // The new name stays in the shared description, so later PlayNamed calls for this cue use it
  // too.
  if (waveName && *waveName) description->SetWaveName(waveName);
  return PlayDescription(*description, fadeInMs, model);
}

int PlayDescription(SoundDescr_t& description, unsigned fadeInMs, ISoundModel* model) {
  SoundSystem* system = State().system.get();
  if (!system) return 0;
  // Every failure of a play request, whatever raised it, is the answer 0.
  try {
    // The streamed path takes no model, so one passed for a streamed cue is ignored.
    if (description.flags & kFlagIsStreamed) return PlayStreamed(*system, description, fadeInMs);
    return PlayStatic(*system, description, fadeInMs, model);
  } catch (...) {
    return 0;
  }
}

void DescriptionAttenuation(SoundDescr_t& description) {
  int percent = 0;
  switch (description.group) {
    case kGroupDialog:
      percent = State().dialogVolume;
      break;
    // These three share the Effect percentage: with it at 50, a World cue starts from -602.
    case kGroupEffect:
    case kGroupWorld:
    case kGroupInterf:
      percent = State().effectVolume;
      break;
    case kGroupMusic:
      percent = State().musicVolume;
      break;
    default:
      description.groupAttenuation = kSilentAttenuation;
      return;
  }
  description.groupAttenuation = VolumeToAttenuation(percent);
}

}  // namespace Sound
