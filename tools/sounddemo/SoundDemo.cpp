// Plays a music file and a sound effect together through the default audio output, the
// way the engine does: the music as a looping song of the music player, the effect once
// through the sound manager a moment after the music started.
//
//   lumo-sound-demo <music file> <sound file without its extension> [seconds]
//
// The sound is found as the engine's loader finds it: the ".wav" file of that name, else the
// ".ogg" file (every cue the game ships is one), else the ".au" file. Ends with 1 when there
// is no output or either file does not load.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/BassMusicInterface.h"
#include "engine/audio/DSoundManager.h"
#include "engine/audio/mixer/SoundMixer.h"
#include "engine/base/SystemClock.h"
#include "platform/SoundDevice.h"

namespace {

constexpr int kUpdatesPerSecond = 100;
constexpr int kEffectDelayUpdates = 30;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <music file> <sound file without its extension: .wav, .ogg or .au> [seconds]\n",
                 argv[0]);
    return 2;
  }
  const double seconds = argc > 3 ? std::atof(argv[3]) : 2.0;
  auto mixer = Lumo::SoundMixer::Create();
  auto output = Platform::SoundDevice::Open(mixer);
  if (!output) {
    std::fprintf(stderr, "no audio output\n");
    return 1;
  }
  // The Ogg Vorbis route decodes as the game's loader does. A full path keeps the decoded
  // copy out of the sound cache, which belongs to the game's data folder.
  Lumo::SystemClock clock;
  Lumo::DSoundManager sounds(mixer, true, clock);
  const int effect = sounds.OpenSoundFile(std::filesystem::absolute(argv[2]).string());
  Lumo::BassMusicInterface music(mixer);
  if (effect < 0 || !music.OpenSong(0, argv[1])) {
    std::fprintf(stderr, "%s does not load\n", effect < 0 ? argv[2] : argv[1]);
    return 1;
  }
  music.FadeSongIn(0, 0, 0.05, false);

  const std::uint32_t start = clock.Now();
  const int updates = static_cast<int>(seconds * kUpdatesPerSecond);
  for (int update = 0; update < updates; ++update) {
    music.TickFades();
    if (update == kEffectDelayUpdates) {
      if (Lumo::SoundInstance* instance = sounds.CreateInstance(static_cast<unsigned>(effect))) {
        instance->Start(false, true);
      }
    }
    const std::uint32_t due = start + static_cast<std::uint32_t>(1000 * (update + 1) / kUpdatesPerSecond);
    const auto left = static_cast<std::int32_t>(due - clock.Now());
    if (left > 0) clock.Sleep(static_cast<std::uint32_t>(left));
  }
  music.HaltAllSongs();
  return 0;
}
