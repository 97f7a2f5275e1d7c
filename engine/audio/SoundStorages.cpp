#include "engine/audio/SoundStorages.h"

#include <atomic>

namespace Sound {

namespace {

// Set on the main thread, read wherever a sound is loaded.
std::atomic<Stg_t*> waveStorage{nullptr};
std::atomic<Stg_t*> descrStorage{nullptr};

}  // namespace

void SetWaveStorage(Stg_t* storage) { waveStorage = storage; }
void SetDescrStorage(Stg_t* storage) { descrStorage = storage; }
Stg_t* WaveStorage() { return waveStorage; }
Stg_t* DescrStorage() { return descrStorage; }

}  // namespace Sound
