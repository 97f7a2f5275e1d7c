// Plays a music file and a sound effect together through the default audio output, the
// way the engine does: the music as a looping song of the music player, the effect once
// through the sound manager a moment after the music started.
//
//   lumo-sound-demo <music file> <sound name without extension> [seconds]
//
// Ends with 1 when there is no output or either file does not load.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio/BassMusicInterface.h"
#include "audio/DSoundManager.h"
#include "platform/SoundDevice.h"

namespace {

constexpr int kUpdatesPerSecond = 100;
constexpr int kEffectDelayUpdates = 30;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <music file> <sound name> [seconds]\n", argv[0]);
    return 2;
  }
  const double seconds = argc > 3 ? std::atof(argv[3]) : 2.0;
  auto output = Platform::SoundDevice::Open(Platform::SoundMixer::Create());
  if (!output) {
    std::fprintf(stderr, "no audio output\n");
    return 1;
  }
  Lumo::DSoundManager sounds(output->Mixer(), false);
  const int effect = sounds.OpenSoundFile(argv[2]);
  Lumo::BassMusicInterface music(output->Mixer());
  if (effect < 0 || !music.OpenSong(0, argv[1])) {
    std::fprintf(stderr, "%s does not load\n", effect < 0 ? argv[2] : argv[1]);
    return 1;
  }
  music.FadeSongIn(0, 0, 0.05, false);

  const auto start = std::chrono::steady_clock::now();
  const int updates = static_cast<int>(seconds * kUpdatesPerSecond);
  for (int update = 0; update < updates; ++update) {
    music.TickFades();
    if (update == kEffectDelayUpdates) {
      if (Lumo::SoundInstance* instance = sounds.CreateInstance(static_cast<unsigned>(effect))) {
        instance->Start(false, true);
      }
    }
    std::this_thread::sleep_until(start + std::chrono::milliseconds(1000 * (update + 1) / kUpdatesPerSecond));
  }
  music.HaltAllSongs();
  return 0;
}
