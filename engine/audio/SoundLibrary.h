#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/SoundModel.h"
#include "engine/audio/SoundStorages.h"

namespace Lumo {
class Clock;
class SoundMixer;
}

// The sound library's front end: every sound cue of the game plays through these, by the
// name of its description, in a sound group whose volume the application sets. Called on
// the main thread. Between start-up and shut-down the library runs its sound system; out
// of that span every operation does nothing (plays give 0, queries false), and only the
// storages and the group volumes are kept.
namespace Sound {

class SoundDescr_t;

// A group volume in percent as an attenuation in hundredths of a decibel: -10000 for 0 and
// below, 2000 log10(p / 100) truncated for 1 to 100, 0 above.
int32_t VolumeToAttenuation(int percent);

// The sound system of the next start-up plays into this mixer, which its holder renders,
// instead of the default audio output; none goes back to the output.
void UseMixer(std::shared_ptr<Lumo::SoundMixer> mixer);
// The sound system of the next start-up times its fades on this clock (not owned; it
// outlives the system); none goes back to the system's clock.
void UseClock(Lumo::Clock* clock);

// Loads every description of the description storage and starts the sound system. False,
// with everything made so far undone, when that fails; true also when already started.
bool Startup();
void Shutdown();
bool IsStarted();

// Groups Dialog, Effect and Music keep their percentage; then the listed sounds of exactly
// that group code take its attenuation at once.
void SetGroupVolume(int group, int percent);
int GroupVolume(int group);
// Marks every listed sound to be deleted once stopped and stops (fades out) those of the
// group; kGroupAllButWorld means every group but World.
void StopGroup(int group, unsigned fadeMs);
void StopSound(int id, unsigned fadeMs, bool deleteWhenStopped);
bool IsSoundPlaying(int id);

// The id of the sound playing the named description (found without regard to case), or 0
// when it cannot play. A model places a static 3-D sound.
int PlayNamed(const char* name, unsigned fadeInMs, ISoundModel* model = nullptr);
// The same with the description's wave name replaced first, unless the given one is empty.
int PlayNamedWithWave(const char* name, const char* waveName, unsigned fadeInMs, ISoundModel* model = nullptr);
int PlayDescription(SoundDescr_t& description, unsigned fadeInMs, ISoundModel* model = nullptr);
// Stores the attenuation of the description's group in it, from which its sounds start.
void DescriptionAttenuation(SoundDescr_t& description);

}  // namespace Sound
