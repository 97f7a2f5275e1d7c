// soundplay [--for <ms>] <description folder> <wave folder> <description name> [<wave name>]:
// plays one sound description as the game does, through the sound library on the default
// audio output, with every group at full volume, until the sound ends (or, with --for,
// is stopped after that many milliseconds), then shuts the library down.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/audio/SoundDescr.h"
#include "engine/audio/SoundLibrary.h"
#include "lib/FileStg.h"
#include "lib/Stg.h"

namespace {

using namespace std::chrono_literals;

// The output keeps a block or two of mixed sound when the sound ends; they are heard
// before the library closes it.
constexpr auto kDrainTime = 200ms;

struct Options {
  long limitMs = -1;
  const char* descriptionFolder = nullptr;
  const char* waveFolder = nullptr;
  const char* name = nullptr;
  const char* waveName = nullptr;
};

bool ParseOptions(int argc, char* argv[], Options& options) {
  int next = 1;
  if (next + 1 < argc && std::strcmp(argv[next], "--for") == 0) {
    char* end = nullptr;
    options.limitMs = std::strtol(argv[next + 1], &end, 10);
    if (*end != '\0' || options.limitMs < 0) return false;
    next += 2;
  }
  const int positional = argc - next;
  if (positional < 3 || positional > 4) return false;
  options.descriptionFolder = argv[next];
  options.waveFolder = argv[next + 1];
  options.name = argv[next + 2];
  if (positional == 4) options.waveName = argv[next + 3];
  return true;
}

// A folder storage, released at the end.
struct FolderStorage {
  explicit FolderStorage(const char* path) : storage(OpenStg(path, 0)) {}
  ~FolderStorage() {
    if (storage) storage->Release();
  }
  FolderStorage(const FolderStorage&) = delete;
  FolderStorage& operator=(const FolderStorage&) = delete;
  Stg_t* storage;
};

int Play(const Options& options) {
  FolderStorage descriptions(options.descriptionFolder);
  FolderStorage waves(options.waveFolder);
  if (!descriptions.storage || !waves.storage) {
    std::fprintf(stderr, "soundplay: cannot open the folders\n");
    return 1;
  }
  Sound::SetDescrStorage(descriptions.storage);
  Sound::SetWaveStorage(waves.storage);
  if (!Sound::Startup()) {
    std::fprintf(stderr, "soundplay: the sound library does not start\n");
    return 1;
  }
  for (int group : {Sound::kGroupDialog, Sound::kGroupEffect, Sound::kGroupMusic}) Sound::SetGroupVolume(group, 100);

  const int id = Sound::PlayNamedWithWave(options.name, options.waveName, 0);
  if (id == 0) {
    std::fprintf(stderr, "soundplay: %s does not play\n", options.name);
    Sound::Shutdown();
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  while (Sound::IsSoundPlaying(id)) {
    if (options.limitMs >= 0 &&
        std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(options.limitMs)) {
      Sound::StopSound(id, 0, true);
      break;
    }
    std::this_thread::sleep_for(5ms);
  }
  std::this_thread::sleep_for(kDrainTime);
  Sound::Shutdown();
  Sound::SetDescrStorage(nullptr);
  Sound::SetWaveStorage(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: soundplay [--for <ms>] <description folder> <wave folder> <description name> "
                 "[<wave name>]\n");
    return 2;
  }
  return Play(options);
}
